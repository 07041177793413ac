// AfxParseURL: the object path must reach the request byte for byte.
#include <gtest/gtest.h>

#include "afx/Internet.h"

namespace {

struct Parsed
{
    BOOL ok;
    DWORD service;
    CString server;
    CString object;
    INTERNET_PORT port;
};

Parsed Parse(LPCTSTR url)
{
    Parsed p{ FALSE, 0, CString("stale"), CString("stale"), 1 };
    p.ok = AfxParseURL(url, p.service, p.server, p.object, p.port);
    return p;
}

}  // namespace

TEST(ParseUrl, EscapesQueriesAndPortsStayAsWritten)
{
    Parsed p = Parse("http://127.0.0.1:8765/complete/search?hl=en&client=suggest&js=false&q=%D0%B0%D0%B1 cd+%26#&cp=6");
    EXPECT_TRUE(p.ok);
    EXPECT_EQ(static_cast<DWORD>(AFX_INET_SERVICE_HTTP), p.service);
    EXPECT_STREQ("127.0.0.1", p.server);
    EXPECT_EQ(8765, p.port);
    EXPECT_STREQ("/complete/search?hl=en&client=suggest&js=false&q=%D0%B0%D0%B1 cd+%26#&cp=6", p.object);

    p = Parse("http://example.test/a%2Fb/%7Euser/../x");
    EXPECT_TRUE(p.ok);
    EXPECT_EQ(INTERNET_DEFAULT_HTTP_PORT, p.port);
    EXPECT_STREQ("/a%2Fb/%7Euser/../x", p.object);
}

TEST(ParseUrl, MissingPartsGetDefaults)
{
    Parsed p = Parse("https://Host.Test");
    EXPECT_TRUE(p.ok);
    EXPECT_EQ(static_cast<DWORD>(AFX_INET_SERVICE_HTTPS), p.service);
    EXPECT_STREQ("Host.Test", p.server);
    EXPECT_STREQ("/", p.object);
    EXPECT_EQ(INTERNET_DEFAULT_HTTPS_PORT, p.port);

    p = Parse("HTTP://host:/?q=1");   // empty port: the default; scheme in any case
    EXPECT_TRUE(p.ok);
    EXPECT_EQ(80, p.port);
    EXPECT_STREQ("/?q=1", p.object);

    p = Parse("http://host?q=%20");
    EXPECT_TRUE(p.ok);
    EXPECT_STREQ("host", p.server);
    EXPECT_STREQ("/?q=%20", p.object);

    p = Parse("ftp://user:secret@files.test:2121/pub/");
    EXPECT_TRUE(p.ok);
    EXPECT_EQ(static_cast<DWORD>(AFX_INET_SERVICE_FTP), p.service);
    EXPECT_STREQ("files.test", p.server);
    EXPECT_EQ(2121, p.port);
    EXPECT_STREQ("/pub/", p.object);
}

TEST(ParseUrl, RejectsWhatIsNoUsableUrl)
{
    for (LPCTSTR url : { "host/path", "", "unknown://host/", "http:///path", "http://host:80x/",
                         "http://host:65536/", "http://host:99999999999/" }) {
        Parsed p = Parse(url);
        EXPECT_FALSE(p.ok) << url;
        EXPECT_EQ(static_cast<DWORD>(AFX_INET_SERVICE_UNK), p.service) << url;
        EXPECT_STREQ("", p.server) << url;
    }
    Parsed p = Parse("http://host:65535/");
    EXPECT_TRUE(p.ok);
    EXPECT_EQ(65535, p.port);
}
