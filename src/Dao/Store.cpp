/*
 * Decides at the start whether the database file can be used, moves a damaged one aside so that a
 * new one is begun, and checks the whole file later in the background. StoreOpening is the first
 * base of Store, so its work is over before Sql opens the same path. Damage found while the
 * connection is open moves nothing: damaged() leaves a flag in Defaults, and the next start acts
 * on it. Work that must rest on a sound file waits in waitingForSound_ until checked() runs or
 * drops it.
 */
#include "Dao/Store.h"

#include "Common/Time.h"
#include "Platform/Defaults.h"
#include "Platform/Log.h"
#include "Platform/MainQueue.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QString TAG = QStringLiteral("Store");
/// Set when a statement or the check of the whole file has found it damaged, so that the next start keeps it beside.
const QString damagedKey = QStringLiteral("databaseDamaged");
/// The log first, so that a new file never meets the log of the old one.
const QStringList companions = {"-wal", "-shm", ""};

/// Moves the file and its companions to a free name beside them, or leaves all where they were.
std::optional<QString> keepBeside(const QString &path, const QString &why)
{
    const QFileInfo file(path);
    const QString stem = file.dir().filePath(file.completeBaseName() + '.' + why + '-' + formatDate("yyyyMMdd-HHmmss"));
    // One leftover companion is enough to make a name taken, since a kept database must not stand
    // beside another file's log.
    const auto isTaken = [](const QString &name) {
        return std::ranges::any_of(companions, [&](const QString &end) { return QFileInfo::exists(name + end); });
    };
    QString kept = stem + '.' + file.suffix();
    // Two moves in the same second share a stamp, so the later one gets "-2" after it, then "-3".
    for (int n = 2; isTaken(kept); ++n)
        kept = stem + '-' + QString::number(n) + '.' + file.suffix();

    QStringList moved;
    for (const QString &end : companions) {
        if (!QFileInfo::exists(path + end))
            continue;
        // QFile::rename does not replace an existing file. When a later file fails, those already
        // moved go back, because a database parted from its log can lose committed changes.
        if (!QFile::rename(path + end, kept + end)) {
            for (const QString &back : std::as_const(moved))
                QFile::rename(kept + back, path + back);
            return {};
        }
        moved << end;
    }
    return kept;
}

} // namespace

StoreOpening::StoreOpening(const QString &path) : path(path)
{
    using Outcome = SqlFileCheck::Outcome;
    const SqlFileCheck found = Sql::check(path);
    if (found.outcome == Outcome::Unusable) {
        problem = found.error;
        Log::write(TAG, path + " cannot be used now: " + found.error);
        return;
    }
    const bool noted = Defaults::flag(damagedKey).value_or(false);
    // A file that passes this check is still moved when an earlier run noted damage. A note
    // without a file has nothing to keep and is only removed.
    if (found.outcome == Outcome::Sound && !(noted && QFileInfo::exists(path))) {
        if (noted)
            Defaults::remove(damagedKey);
        return;
    }

    keptFile = keepBeside(path, found.outcome == Outcome::NotADatabase ? "not-a-database" : "corrupt");
    if (!keptFile) {
        problem = "the damaged file cannot be moved";
        Log::write(TAG, path + " is damaged and cannot be moved, so it stays in use");
        return;
    }
    // The note goes only after the move has succeeded; after a failed move it stays, and the next
    // start tries again.
    Defaults::remove(damagedKey);
    Log::write(TAG, path + " is damaged (" +
                        (found.outcome == Outcome::Sound ? "as a statement found it in an earlier run" : found.error) +
                        "), so a new one is begun; the old one is kept as " + *keptFile);
}

Store::Store() : StoreOpening(Root::dataPath("norv_ed.sqlite3")), Sql(StoreOpening::path)
{
    // A problem that the opening check has already found tells more, so it is not overwritten.
    if (!isOpen() && !problem)
        problem = "the file cannot be opened";
    onDamage = [this] { damaged(); };
}

void Store::startCheck()
{
    if (check_ != Check::NotBegun)
        return;
    check_ = Check::Running;
    // The worker gets its own copy of the path and touches no member of the store.
    MainQueue::runInBackground([path = StoreOpening::path] { return Sql::quickCheck(path); },
                               [](const SqlFileCheck &found) { sharedInstance().checked(found); });
}

void Store::whenSound(std::function<void()> work)
{
    if (isDamaged() || check_ == Check::Failed)
        return;
    if (check_ == Check::Sound)
        return work();
    // The work is queued before the check begins; while one is already running, startCheck() does
    // nothing and the work waits for that result.
    waitingForSound_.push_back(std::move(work));
    startCheck();
}

void Store::checked(const SqlFileCheck &found)
{
    using Outcome = SqlFileCheck::Outcome;
    if (found.outcome == Outcome::Corrupt || found.outcome == Outcome::NotADatabase) {
        Log::write(TAG, StoreOpening::path + " fails its check: " + found.error);
        check_ = Check::Failed;
        markDamaged();
        return;
    }
    // Failed lasts for the whole run, as startCheck() begins only from NotBegun. The file is not
    // marked as damaged, so this result does not get it moved.
    if (found.outcome == Outcome::Unusable) {
        Log::write(TAG, StoreOpening::path + " cannot be checked: " + found.error);
        check_ = Check::Failed;
        waitingForSound_.clear();
        return;
    }
    // Set before the queue runs, so that work which calls whenSound() again is run at once. The
    // queue is emptied into a temporary, which leaves the loop untouched when damaged() clears the
    // member.
    check_ = Check::Sound;
    // Damage may be found while one of them runs.
    for (auto &work : std::exchange(waitingForSound_, {})) {
        if (!isDamaged())
            work();
    }
}

void Store::damaged()
{
    Defaults::setFlag(damagedKey, true);
    waitingForSound_.clear();
    if (onDamaged)
        onDamaged();
}
