#include "platform/db/FileIdentity.h"
#include "support/FileTimes.h"

#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <tuple>

using namespace tarvello::db;
using tarvello::test::sameTime;
using tarvello::test::setModified;
using tarvello::test::statOf;

namespace {

void write(const QString &path, const QByteArray &contents)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    ASSERT_EQ(file.write(contents), contents.size());
}

const timespec kWritten = {851990400, 123456789}; // 31 December 1996, a time no write gives

} // namespace

// A copy written over the file in place, of the same size, its modification time set back to the
// nanosecond (`cp -p`, `rsync -t --inplace`): only the change time, which no program sets, tells.
TEST(FileIdentity, AFileRewrittenWithItsSizeAndTimeKeptIsAnother)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("futures.mdb"));
    write(path, "first prices");
    setModified(path, kWritten);
    const FileIdentity read = fileIdentity(path);
    const struct stat before = statOf(path);

    write(path, "other prices");
    setModified(path, kWritten);
    // A file system whose clock is coarser than the copy could show the change time read: the file is
    // touched until it moves on.
    while (sameTime(statOf(path).st_ctim, before.st_ctim)) {
        QThread::msleep(1);
        ASSERT_EQ(chmod(QFile::encodeName(path).constData(), before.st_mode & 07777), 0);
    }
    const FileIdentity now = fileIdentity(path);
    ASSERT_TRUE(now.known());
    EXPECT_EQ(now.size, read.size);
    EXPECT_EQ(std::tie(now.modifiedSeconds, now.modifiedNanoseconds),
              std::tie(read.modifiedSeconds, read.modifiedNanoseconds));
    EXPECT_NE(now, read);
    EXPECT_EQ(fileIdentity(path), now); // reading it changes nothing
}

// Two files alike in size and in both times, as a copy renamed over the file within the clock tick of
// its last change would be: the inode tells them apart. The change times of two files set one after
// the other fall in one tick of the file system's clock, unless a tick ends between them: the pair is
// made again until they do.
TEST(FileIdentity, TwoFilesAlikeInSizeAndTimesAreTwo)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString first = dir.filePath(QStringLiteral("first%1.mdb").arg(attempt));
        const QString second = dir.filePath(QStringLiteral("second%1.mdb").arg(attempt));
        write(first, "first prices");
        write(second, "other prices");
        setModified(first, kWritten);
        setModified(second, kWritten);
        if (!sameTime(statOf(first).st_ctim, statOf(second).st_ctim))
            continue;
        const FileIdentity a = fileIdentity(first), b = fileIdentity(second);
        ASSERT_TRUE(a.known());
        EXPECT_EQ(std::tie(a.device, a.size, a.modifiedSeconds, a.modifiedNanoseconds, a.changedSeconds,
                           a.changedNanoseconds),
                  std::tie(b.device, b.size, b.modifiedSeconds, b.modifiedNanoseconds, b.changedSeconds,
                           b.changedNanoseconds));
        EXPECT_NE(a, b);
        return;
    }
    GTEST_SKIP() << "the file system never gave two files one change time";
}
