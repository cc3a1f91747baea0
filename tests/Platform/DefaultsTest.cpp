/*
 * Checks that settings survive a restart and that secrets are never written in the clear. Tests
 * store values, reopen the TestRoot so that they must come back from storage, and read them again.
 * Secrets go to a sealed file or, once useKeyring has found one, to a keyring; Desktop provides a
 * private session bus for that and, on request, a keyring daemon on it.
 */
#include "Platform/Defaults.h"
#include "Platform/Files.h"
#include "Platform/Secrets.h"
#include "support/TestRoot.h"

#include <QProcess>
#include <csignal>

namespace {

// Joins the contents of the data directory's files, so that one search shows whether a secret lies
// in any of them, and checks on the way that others may not read them.
QByteArray everyFile()
{
    QByteArray all;
    for (const QFileInfo &file : QDir(Root::dataDirectory()).entryInfoList(QDir::Files)) {
        EXPECT_FALSE(file.permissions() & (QFile::ReadGroup | QFile::ReadOther)) << qPrintable(file.fileName());
        all += *Files::read(file.filePath());
    }
    return all;
}

/// A session bus of its own, with or without an unlocked keyring on it.
class Desktop {
public:
    // Starts the bus and points this process at it through the environment, so it must be built
    // before useKeyring is called.
    explicit Desktop(const TestRoot &root)
    {
        // No service folders, so that the bus cannot start a keyring by itself.
        const QString config = root.scratchPath("bus.conf");
        Files::write(
            config,
            "<busconfig><type>session</type><listen>unix:dir=" + root.scratchPath("").toUtf8() +
                "</listen><policy context='default'>"
                "<allow send_destination='*'/><allow receive_sender='*'/><allow own='*'/></policy></busconfig>");
        // With --nofork the daemon stays the child that the destructor can kill, and
        // --print-address writes the address that is read below.
        bus_.start("dbus-daemon", {"--config-file", config, "--nofork", "--print-address"});
        bus_.waitForReadyRead();
        qputenv("DBUS_SESSION_BUS_ADDRESS", bus_.readLine().trimmed());
        // Programs started from here on keep their home files in the scratch folder.
        qputenv("HOME", root.scratchPath("").toUtf8());
    }

    ~Desktop()
    {
        // The keyring's library raises this signal when its bus goes away.
        std::signal(SIGTERM, SIG_IGN);
        for (QProcess *process : {&keyring_, &bus_}) {
            process->kill();
            process->waitForFinished();
        }
        qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    }

    // Returns once the keyring has a default collection, or false if none appears in time. The
    // daemon needs a moment after its start, so the bus is asked again and again.
    bool startKeyring()
    {
        keyring_.start("gnome-keyring-daemon", {"--foreground", "--unlock", "--components=secrets"});
        keyring_.write("keyring password");
        // The daemon reads the password up to the end of its input, so the channel must be closed.
        keyring_.closeWriteChannel();
        return waitFor([] {
            return output("dbus-send",
                          {"--session", "--print-reply", "--dest=org.freedesktop.secrets", "/org/freedesktop/secrets",
                           "org.freedesktop.Secret.Service.ReadAlias", "string:default"})
                .contains("/collection/");
        });
    }

    static QByteArray output(const QString &program, const QStringList &arguments)
    {
        QProcess process;
        process.start(program, arguments);
        process.waitForFinished();
        return process.readAllStandardOutput();
    }

private:
    QProcess bus_;
    QProcess keyring_;
};

} // namespace

TEST(Defaults, TellAbsentFromFalseAndEmptyAcrossARestart)
{
    TestRoot root;
    Defaults::setFlag("no", false);
    Defaults::setText("empty", "");
    // Spaces at the ends, "=", a line break, brackets and "%41" would be changed by a settings
    // format that did not escape them.
    Defaults::setText("odd", " a=b\n[c]%41 老师 ");
    // The seven milliseconds show that a date is not cut to whole seconds.
    Defaults::setDate("date", TestRoot::startTime().addMSecs(7));
    Defaults::setText("gone", "x");
    Defaults::remove("gone");
    root.reopen();
    EXPECT_EQ(Defaults::flag("no"), false);
    EXPECT_EQ(Defaults::text("empty"), "");
    EXPECT_EQ(Defaults::text("odd"), " a=b\n[c]%41 老师 ");
    EXPECT_EQ(Defaults::date("date"), TestRoot::startTime().addMSecs(7));
    // Text that is no date reads as absent.
    EXPECT_EQ(Defaults::date("odd"), std::nullopt);
    EXPECT_EQ(Defaults::flag("gone"), std::nullopt);
    EXPECT_FALSE(QFileInfo(Root::dataDirectory()).permissions() & (QFile::ExeGroup | QFile::ExeOther));
}

TEST(Secrets, AreSealedAndATamperedFileYieldsNothing)
{
    TestRoot root;
    // The common "hush" lets one search find any of the three in the files.
    for (const QString key : {"orginPassWord", "passWord", "access_token"})
        Defaults::setText(key, "hush-" + key);
    root.reopen();
    EXPECT_EQ(Defaults::text("passWord"), "hush-passWord");
    EXPECT_FALSE(everyFile().contains("hush"));

    QByteArray sealed = *Files::read(Root::dataPath("secrets.sealed"));
    // One flipped bit near the end is enough to make the whole file unreadable, so a key that was
    // stored intact is absent too.
    sealed[sealed.size() - 6] = char(sealed[sealed.size() - 6] ^ 1);
    Files::write(Root::dataPath("secrets.sealed"), sealed);
    root.reopen();
    EXPECT_EQ(Defaults::text("access_token"), std::nullopt);
    EXPECT_TRUE(root.logged("cannot unseal"));
}

TEST(Secrets, MoveIntoAKeyringThatAnswers)
{
    TestRoot root;
    // Stored before there is a keyring, so it starts out in the sealed file and has to be moved.
    Defaults::setText("passWord", "hush-earlier");
    Desktop desktop(root);
    ASSERT_TRUE(desktop.startKeyring());
    Secrets::sharedInstance().useKeyring();
    Defaults::setText("access_token", "hush-first");
    Defaults::setText("access_token", "hush-second");
    root.reopen();

    EXPECT_FALSE(QFile::exists(Root::dataPath("secrets.sealed")));
    EXPECT_FALSE(everyFile().contains("hush"));
    // Asked through another program, which shows that the second value replaced the first in the
    // keyring itself.
    EXPECT_TRUE(Desktop::output("secret-tool", {"lookup", "server", "norved"}).contains("hush-second"));
    // The choice of keyring does not outlast the reopening and has to be made again before
    // reading.
    Secrets::sharedInstance().useKeyring();
    EXPECT_EQ(Defaults::text("access_token"), "hush-second");
    EXPECT_EQ(Defaults::text("passWord"), "hush-earlier");
}

TEST(Secrets, FallBackToTheFileWhenNoKeyringAnswers)
{
    TestRoot root;
    // The bus runs, but startKeyring is not called, so nothing on it answers for secrets.
    const Desktop desktop(root);
    Secrets::sharedInstance().useKeyring();
    Defaults::setText("access_token", "hush");
    root.reopen();
    EXPECT_EQ(Defaults::text("access_token"), "hush");
    EXPECT_TRUE(root.logged("no keyring answers"));
}
