#include "App/PictureCopy.h"
#include "Platform/AtomicFile.h"
#include "Platform/FileFailure.h"
#include "Platform/Localized.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
namespace picturecopy {

// What folderRefused says as a user without write access to the bundle: an
// administrator writes anywhere, so the child gives that up first.
QString refusedAsAnotherUser(const QString& folder)
{
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return QStringLiteral("<no pipe>");
    const pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        if (geteuid() == 0 && setuid(65534) != 0)
            _exit(2);
        const QByteArray said = PictureCopy::folderRefused(folder).toUtf8();
        const ssize_t written = write(pipeEnds[1], said.constData(), size_t(said.size()));
        _exit(written == said.size() ? 0 : 3);
    }
    close(pipeEnds[1]);
    QByteArray said;
    pollfd readable{pipeEnds[0], POLLIN, 0};
    char piece[512];
    // The child's answer, within 10 s.
    while (poll(&readable, 1, 10000) > 0) {
        const ssize_t got = read(pipeEnds[0], piece, sizeof piece);
        if (got <= 0)
            break;
        said.append(piece, got);
    }
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? QString::fromUtf8(said) : QStringLiteral("<child failed>");
}

} // namespace picturecopy
} // namespace

// A picture folder that is not there was one the project could not make: the
// refusal says why, in a user's words, and names no path.
TEST(PictureCopy, AFolderThatIsNotThereSaysTheTrueReason)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther
                                                      | QFile::ExeOther | QFile::ReadGroup | QFile::ExeGroup));
    const QString bundle = dir.filePath("Shop.bundle/Contents/Resources");
    ASSERT_TRUE(QDir().mkpath(bundle));
    ASSERT_TRUE(QFile::setPermissions(bundle, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther
                                                  | QFile::ReadGroup | QFile::ExeGroup));
    // Loaded before the fork, so the child reads the same tables.
    const QString notMade = Localized(QStringLiteral("PICTURE_FOLDER_NOT_MADE")).arg(fileFailureReason(EACCES));
    EXPECT_EQ(picturecopy::refusedAsAnotherUser(bundle + "/Images"), notMade);
    EXPECT_EQ(picturecopy::refusedAsAnotherUser(bundle + "/Images/Store"), notMade) << "a folder deeper down too";

    // A file where the folder belongs is what it says.
    ASSERT_TRUE(QFile::setPermissions(bundle, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    QFile file(bundle + "/Images");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    EXPECT_EQ(PictureCopy::folderRefused(bundle + "/Images"),
              QStringLiteral("The project's folder \"Images\" is missing or is not a folder."));
    EXPECT_FALSE(PictureCopy::folderRefused(bundle + "/Images").contains(dir.path()));
}

// The project's folder moved or replaced since it was opened is the reason a
// picture is refused, not the inner folder it was meant for.
TEST(PictureCopy, AProjectMovedOrReplacedIsTheReasonGiven)
{
    const struct {
        const char* road;
        const char* key;
        std::function<void(const QString& bundle, const QString& aside)> change;
    } cases[] = {
        {"renamed", "PICTURE_PROJECT_MOVED",
         [](const QString& bundle, const QString& aside) { ASSERT_TRUE(QDir().rename(bundle, aside)); }},
        {"a copy in its place", "PICTURE_PROJECT_REPLACED",
         [](const QString& bundle, const QString& aside) {
             ASSERT_TRUE(QDir().rename(bundle, aside));
             ASSERT_TRUE(QDir().mkpath(bundle + "/Contents/Resources/Images/Table-E9FE71B0"));
         }},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.road);
        QTemporaryDir dir;
        const QString bundle = dir.filePath("Shop.bundle");
        const QString folder = bundle + "/Contents/Resources/Images/Table-E9FE71B0";
        ASSERT_TRUE(QDir().mkpath(folder));
        const AtomicFile::Confinement held(bundle);
        EXPECT_FALSE(AtomicFile::heldFolderReplaced(folder));
        row.change(bundle, dir.filePath("Renamed.bundle"));
        EXPECT_TRUE(AtomicFile::heldFolderReplaced(folder));
        const QString said = PictureCopy::folderRefused(folder);
        EXPECT_EQ(said, Localized(QString::fromLatin1(row.key)));
        EXPECT_FALSE(said.contains("Table-")) << said.toStdString();
    }
}
