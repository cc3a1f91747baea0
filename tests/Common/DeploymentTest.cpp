/*
 * Checks the settings file from two sides. The first test loads files into the shared deployment
 * and reads the addresses that the endpoints then give. The others start the built client as a
 * process and compare its exit code and output, which also shows that these answers come before
 * anything needs a display.
 */
#include "Common/Endpoints.h"
#include "Platform/Files.h"
#include "support/TestRoot.h"

#include <QCoreApplication>
#include <QProcess>

namespace {

/// The exit code and the output of the client, run without a display.
std::pair<int, QString> runClient(const QStringList &arguments)
{
    QProcess client;
    // Replaces the whole environment. Qt has no platform plugin of this name, so a client that got
    // as far as creating its application object would abort instead of answering.
    client.setEnvironment({"QT_QPA_PLATFORM=none"});
    // Refusals go to the error stream and help to standard output; merged, both are read the same
    // way.
    client.setProcessChannelMode(QProcess::MergedChannels);
    // The client must have been built into the folder of the test program.
    client.start(QCoreApplication::applicationDirPath() + "/norved", arguments);
    client.waitForFinished();
    return {client.exitCode(), client.readAll().trimmed()};
}

} // namespace

TEST(Deployment, AFileReplacesWhatItNames)
{
    TestRoot root;
    // Mixes what the reader has to accept: CRLF line ends, a section header, a comment, spaces
    // around the equals sign and a scheme in capitals.
    Files::write(root.scratchPath("a.ini"),
                 "[General]\r\n# the school\r\nweb_host = cloud.school.example\r\norder_host=pay.example:8443\r\n"
                 "video_host=HTTPS://video.example\r\nactivity_host=http://10.0.0.5:81\r\ndevice_token=<0a1b 2c>\r\n");
    EXPECT_EQ(Deployment::sharedInstance().load(root.scratchPath("a.ini")), std::nullopt);
    // A host given without a scheme is reached over http.
    EXPECT_EQ(URL_OAUTH_TOKEN.text(), "http://cloud.school.example/norv-mobile/oauth/token");
    EXPECT_EQ(URL_ORDER_LIST.text(), "http://pay.example:8443/norv-order/cloud/order/app/list.jhtml");
    // The scheme comes out in lower case although the file has it in capitals.
    EXPECT_EQ(URL_CHECK_VIDEO_OPEN.text(), "https://video.example/app_wap/CheckVideoOpen.aspx");
    EXPECT_EQ(URL_ALL_ACTIVITY.text(), "http://10.0.0.5:81/wap/allActivity.aspx");
    EXPECT_EQ(OAUTH_CLIENT_SECRET.text(), "mobileVoucher");
    EXPECT_FALSE(Deployment::sharedInstance().servesHttps());

    // A second file changes only what it names; the sandbox over https writes its host in lower case, like this.
    Files::write(root.scratchPath("b.ini"), "web_host=https://cloud.school.example:65535\n");
    EXPECT_EQ(Deployment::sharedInstance().load(root.scratchPath("b.ini")), std::nullopt);
    EXPECT_EQ(URL_OAUTH_TOKEN.text(), "https://cloud.school.example:65535/norv-mobile/oauth/token");
    EXPECT_EQ(URL_ORDER_LIST.text(), "http://pay.example:8443/norv-order/cloud/order/app/list.jhtml");
    EXPECT_TRUE(Deployment::sharedInstance().servesHttps());
    // Whatever the letter case of its scheme, the school is served over https.
    Files::write(root.scratchPath("c.ini"), "web_host=HTTPS://cloud.school.example\n");
    EXPECT_EQ(Deployment::sharedInstance().load(root.scratchPath("c.ini")), std::nullopt);
    EXPECT_TRUE(Deployment::sharedInstance().servesHttps());
}

TEST(Deployment, ABadFileEndsTheClientWithOneClearLine)
{
    TestRoot root;
    const QString path = root.scratchPath("a.ini");
    // Has to come before the loop, while nothing has been written to this path. With no line to
    // blame, the message has no line number.
    EXPECT_EQ(runClient({"--config", path}), std::pair(2, "norved: " + path + ": cannot read the file"));
    const std::pair<QByteArray, QString> cases[] = {
        {"\nwebhost=a", ":2: unknown key \"webhost\""},
        {"web_host=https://a/", ":1: web_host must be a host or host:port, after http:// or https:// if you like"},
        {"order_host=ftp://a", ":1: order_host must be a host or host:port, after http:// or https:// if you like"},
        {"token_hosts=https://a", ":1: token_hosts must be hosts separated by commas"},
        {"im_address=a:70000", ":1: im_address: port 70000 is not between 1 and 65535"},
        {"video_host=https://a:0", ":1: video_host: port 0 is not between 1 and 65535"},
        {"token_hosts=a:65535, b:65536", ":1: token_hosts: port 65536 is not between 1 and 65535"},
        {"device_token=<0a1b 2c3>", ":1: device_token has an odd number of hexadecimal digits"},
        {"web_host=a\n[General]\nweb_host=a", ":3: web_host is given again, first on line 1"},
        {"secret_store=plain", ":1: secret_store must be auto or file"},
        {"hunter2", ":1: expected key=value"},
    };
    for (const auto &[content, complaint] : cases) {
        Files::write(path, content);
        // The whole output is compared, so a second line or a stray warning would fail the case
        // too.
        EXPECT_EQ(runClient({"--config", path}), std::pair(2, "norved: " + path + complaint));
    }
}

TEST(Deployment, HelpAndVersionNeedNoDisplay)
{
    EXPECT_EQ(runClient({"--version"}), std::pair(0, QString("norved " NORVED_VERSION)));
    EXPECT_TRUE(runClient({"--help"}).second.contains("--data-dir"));
    // An unknown option is refused by the parser, with the same code as a bad file.
    EXPECT_EQ(runClient({"--nonsense"}).first, 2);
}
