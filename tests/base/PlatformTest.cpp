// Process start, system figures, the work area and the settings store.

#include "TProcessStart.h"
#include "TRegistryStore.h"
#include "TSystemInfo.h"
#include "TWorkArea.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// StartProgram gives an empty string when the program starts, and the system's error text when it
// cannot. The test depends on the English wording of the errors for a missing file and for a
// folder.
TEST(StartProgram, ReturnsTheSystemsTextOnFailure)
{
    EXPECT_EQ(StartProgram(QStringLiteral("/bin/true"), {QStringLiteral("x")}), QString());
    const QString missing = StartProgram(QStringLiteral("/nonexistent/program"), {});
    EXPECT_TRUE(missing.contains(QStringLiteral("No such file"))) << missing.toStdString();
    // A folder exists but cannot be run, so the error is "permission denied" and not "no such
    // file".
    const QString notProgram = StartProgram(QDir::tempPath(), {}); // a folder
    EXPECT_TRUE(notProgram.contains(QStringLiteral("Permission denied"))) << notProgram.toStdString();
}

TEST(SystemInfo, ReadsMemoryFromMeminfo)
{
    struct Case
    {
        const char* Name;
        const char* Text;
        quint64 Total, Available;
    };
    // Without MemAvailable, the available figure is MemFree + Buffers + Cached: 1000 + 200 + 300 =
    // 1500 kB, which is 1500 × 1024 bytes. Empty or unreadable text gives zero for both figures.
    const Case cases[] = {
        {"current kernel",
         "MemTotal:       16318412 kB\nMemFree:         1000000 kB\nMemAvailable:    8000000 kB\n"
         "Buffers:          100 kB\nCached:           200 kB\n",
         16318412ull * 1024, 8000000ull * 1024},
        {"no MemAvailable", "MemTotal: 4000 kB\nMemFree: 1000 kB\nBuffers: 200 kB\nCached: 300 kB\n",
         4000ull * 1024, 1500ull * 1024},
        {"empty", "", 0, 0},
        {"garbage", "MemTotal: lots\nnonsense\n", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const TMemoryFigures figures = ParseMemInfo(QByteArray(c.Text));
        EXPECT_EQ(figures.TotalBytes, c.Total);
        EXPECT_EQ(figures.AvailableBytes, c.Available);
    }
}

TEST(SystemInfo, FiguresOfThisComputer)
{
    EXPECT_FALSE(CurrentUserName().isEmpty());
    EXPECT_FALSE(OsNameAndVersion().isEmpty());
    const TMemoryFigures memory = PhysicalMemory();
    EXPECT_GT(memory.TotalBytes, 0u);
    EXPECT_LE(memory.AvailableBytes, memory.TotalBytes);
}

TEST(WorkArea, WindowOffEveryScreenGetsThePrimaryScreensArea)
{
    // The area for a small rectangle at the origin stands for the primary screen's area.
    const QRect primary = WorkAreaFor(QRect(0, 0, 10, 10));
    ASSERT_FALSE(primary.isEmpty());
    EXPECT_EQ(WorkAreaFor(QRect(100000, 100000, 800, 600)), primary);
}

// The store keeps the scrambled login password: no other user may read it,
// whether the file is new or was left readable by an earlier version.
TEST(UserStore, IsReadableByItsOwnerOnly)
{
    QTemporaryDir dir;
    const QString created = dir.filePath(QStringLiteral("new/store.ini"));
    const QString earlier = dir.filePath(QStringLiteral("earlier.ini"));
    {
        QFile f(earlier);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[Options]\nLoginName=demo\n");
        // The earlier file is made readable by group and others, so opening the store has to
        // tighten a file that already exists.
        f.setPermissions(f.permissions() | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    }
    // One path is a store created in a subfolder that does not exist yet. The other is the
    // loosened earlier file.
    for (const QString& path : {created, earlier}) {
        RedirectUserStore(path);
        {
            // The inner scope closes the store before its file is examined.
            auto store = OpenUserStore();
            store->setValue(QStringLiteral("Options/LoginPassword"), QStringLiteral("scrambled"));
        }
        // Clearing the redirection sends later tests back to the usual location.
        RedirectUserStore(QString());
        // The ReadUser and WriteUser bits mirror the owner's bits for the current user, so they
        // are masked out. What is left must be exactly owner read and write, with no group, other
        // or execute bits.
        EXPECT_EQ(QFile(path).permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
                  QFileDevice::ReadOwner | QFileDevice::WriteOwner)
            << path.toStdString();
        // A non-empty file shows that the value was written, not only that the mode changed.
        EXPECT_TRUE(QFile(path).size() > 0) << path.toStdString();
    }
}
