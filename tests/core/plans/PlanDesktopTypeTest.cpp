// The ".pln" file type on the desktop: its shared-mime-info description, the
// desktop entry that opens it, and their installation for the user.
#include "core/plans/PlanWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

using namespace velarin;

namespace {

// The type name that both the mime description and the desktop entry must carry.
const QString kPlanType = QStringLiteral("application/x-velarin-plan");

QString sourcePath(const QString& relative)
{
    // Paths are taken from the source tree, found two levels above the fixtures folder that
    // VELARIN_FIXTURES names.
    return QDir(QStringLiteral(VELARIN_FIXTURES "/../..")).absoluteFilePath(relative);
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    // A missing or unreadable file gives empty bytes, on which the tests then fail.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

struct MimeDescription {
    QStringList types, globs, magic;
};

// Gathers, in document order, the type of each mime-type element, the pattern of each glob and the
// value of each match. error is set only when the XML cannot be read and is otherwise left as
// passed in.
MimeDescription readDescription(const QByteArray& xml, QString& error)
{
    MimeDescription d;
    QXmlStreamReader reader(xml);
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        const auto attributes = reader.attributes();
        if (reader.name() == u"mime-type")
            d.types << attributes.value("type").toString();
        else if (reader.name() == u"glob")
            d.globs << attributes.value("pattern").toString();
        else if (reader.name() == u"match")
            d.magic << attributes.value("value").toString();
    }
    if (reader.hasError())
        error = reader.errorString();
    return d;
}

TEST(PlanDesktopType, DescribesPlanFilesByNameAndContent)
{
    QString error;
    const MimeDescription d = readDescription(readAll(sourcePath("data/velarin-plan.xml")), error);
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    EXPECT_EQ(d.types, QStringList{kPlanType});
    EXPECT_EQ(d.globs, QStringList{"*.pln"});
    ASSERT_EQ(d.magic.size(), 1);
    // A plan written with one line must start with the single magic value, so the content rule
    // recognises the files this program writes.
    EXPECT_TRUE(PlanWriter::write({PlanLine{"1A", "Titre", 0, true}}, 0).startsWith(d.magic[0].toUtf8()))
        << "the magic is the start of every plan file";
}

TEST(PlanDesktopType, TheDesktopEntryOpensPlanFiles)
{
    const QStringList lines =
        QString::fromUtf8(readAll(sourcePath("data/org.velarin.Velarin.desktop"))).split(u'\n');
    QStringList types;
    QString exec;
    for (const QString& line : lines) {
        if (line.startsWith("MimeType="))
            types = line.mid(9).split(u';', Qt::SkipEmptyParts);
        else if (line.startsWith("Exec="))
            exec = line.mid(5);
    }
    EXPECT_TRUE(types.contains(kPlanType)) << types.join(u';').toStdString();
    EXPECT_TRUE(exec.endsWith(" %f")) << "the plan file is given to the program";
}

// Runs the installation with PATH holding only the tools named (links to the
// system's), into a fresh data and configuration home.
int install(const QTemporaryDir& home, const QStringList& tools)
{
    // Links are placed in bin only for tools found on the system. This is how the run without
    // desktop tools is made.
    const QString bin = home.filePath("bin");
    QDir().mkpath(bin);
    for (const QString& tool : tools) {
        const QString found = QStandardPaths::findExecutable(tool);
        if (!found.isEmpty())
            QFile::link(found, QDir(bin).filePath(tool));
    }
    QProcess process;
    // Starts from an empty environment, so only these variables reach the script.
    QProcessEnvironment env;
    env.insert("PATH", bin);
    env.insert("HOME", home.path());
    env.insert("XDG_DATA_HOME", home.filePath("data"));
    env.insert("XDG_CONFIG_HOME", home.filePath("config"));
    process.setProcessEnvironment(env);
    process.start(QStandardPaths::findExecutable("bash"),
                  {sourcePath("scripts/install-desktop.sh"), "/opt/velarin"});
    // Waits up to 60 seconds. A timeout or a crash counts as -1, so only a normal exit with code 0
    // passes.
    if (!process.waitForFinished(60000))
        return -1;
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

TEST(PlanDesktopType, InstallsWithOrWithoutTheDesktopTools)
{
    // The basic tools the script needs in both runs; the second run adds the desktop database
    // tools.
    const QStringList basic = {"env", "bash", "dirname", "mkdir", "sed", "cp"};
    for (const bool withTools : {false, true}) {
        QTemporaryDir home;
        const QStringList tools = withTools ? basic + QStringList{"xdg-mime", "update-mime-database",
                                                                   "update-desktop-database"}
                                            : basic;
        ASSERT_EQ(install(home, tools), 0) << "tools: " << withTools;
        const QString data = home.filePath("data");
        EXPECT_TRUE(readAll(data + "/applications/org.velarin.Velarin.desktop")
                        .contains("Exec=/opt/velarin/velarin %f"));
        EXPECT_TRUE(QFileInfo::exists(data + "/icons/hicolor/48x48/apps/org.velarin.Velarin.png"))
            << "the icon the entry names";
        EXPECT_TRUE(QFileInfo::exists(data + "/mime/packages/velarin-plan.xml")) << withTools;
        // The type database is checked only where update-mime-database exists on this system.
        if (withTools && !QStandardPaths::findExecutable("update-mime-database").isEmpty()) {
            EXPECT_TRUE(QFileInfo::exists(data + "/mime/application/x-velarin-plan.xml"))
                << "the desktop's type database knows plans";
        }
    }
}

} // namespace
