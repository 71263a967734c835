// A backup reaches the outbox whole or not at all: a mail transport must
// never pick up part of an archive, and a failed backup must leave nothing.

#include "EServiceError.h"
#include "modules/settings/TSiteBackup.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

namespace fs = std::filesystem;

namespace {

std::string NoteFor(const std::string& zipName)
{
    return "To: owner@example.org\r\nAttachment: " + zipName + "\r\n";
}

using TNames = std::vector<std::string>;

// Every file in the folder, hidden ones too, by name.
TNames Files(const fs::path& folder)
{
    TNames names;
    for (const fs::directory_entry& e : fs::directory_iterator(folder))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::string Read(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(SiteBackup, APostedBackupTakesAFreeNameAndLeavesNoPart)
{
    QTemporaryDir dir;
    const fs::path outbox = fs::path(dir.path().toStdString()) / "outbox";
    const fs::path first = TSiteBackup::Post(outbox, "backup", "zip one", NoteFor);
    const fs::path second = TSiteBackup::Post(outbox, "backup", "zip two", NoteFor);
    EXPECT_EQ(first.filename(), "backup.zip");
    EXPECT_EQ(second.filename(), "backup-2.zip");
    EXPECT_EQ(Files(outbox), (TNames{"backup-2.txt", "backup-2.zip", "backup.txt", "backup.zip"}));
    EXPECT_EQ(Read(second), "zip two");
    EXPECT_EQ(Read(outbox / "backup-2.txt"), NoteFor("backup-2.zip"));
}

// The disk fills up halfway through the archive or its note: the bytes
// already written go, and so does the archive when only the note failed.
TEST(SiteBackup, AWriteThatFailsHalfwayLeavesNothingInTheOutbox)
{
    for (int failing : {1, 2}) {
        QTemporaryDir dir;
        const fs::path outbox = fs::path(dir.path().toStdString()) / "outbox";
        // An earlier backup stays as it was.
        TSiteBackup::Post(outbox, "backup", "earlier", NoteFor);
        int writes = 0;
        const auto diskFills = [&](const fs::path& path, const std::string& bytes) {
            if (++writes < failing) {
                TSiteBackup::WriteNewFile(path, bytes);
                return;
            }
            std::ofstream(path, std::ios::binary) << bytes.substr(0, bytes.size() / 2);
            throw EServiceError("The backup cannot be written to the outbox: No space left on device");
        };
        try {
            TSiteBackup::Post(outbox, "backup", std::string(10000, 'z'), NoteFor, diskFills);
            ADD_FAILURE() << "write " << failing << " failed, yet the backup was posted";
        } catch (const EServiceError& e) {
            EXPECT_STREQ(e.what(), "The backup cannot be written to the outbox: No space left on device");
        }
        EXPECT_EQ(Files(outbox), (TNames{"backup.txt", "backup.zip"})) << "write " << failing;
        EXPECT_EQ(Read(outbox / "backup.zip"), "earlier");
    }
}

TEST(SiteBackup, AnOutboxThatCannotBeMadeIsRefusedWithTheSystemsReason)
{
    QTemporaryDir dir;
    const fs::path blocked = fs::path(dir.path().toStdString()) / "outbox";
    std::ofstream(blocked) << "a file where the outbox belongs";
    for (const fs::path& outbox : {blocked, blocked / "inner"}) {
        try {
            TSiteBackup::Post(outbox, "backup", "zip", NoteFor);
            ADD_FAILURE() << outbox << " was written";
        } catch (const EServiceError& e) {
            EXPECT_EQ(std::string(e.what()).rfind("The backup cannot be written to the outbox: ", 0), 0u)
                << e.what();
        }
    }
    EXPECT_EQ(Read(blocked), "a file where the outbox belongs");
}

} // namespace
