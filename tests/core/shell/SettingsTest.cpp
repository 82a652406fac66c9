/*
 * Tests AppSettings against files in the fixture's private root: the per-user profile under
 * XDG_CONFIG_HOME or HOME/.config, and the per-base IDEES.ini in the base directory. The tests
 * cover where each file lives and the defaults of typed keys. They also cover how text is cut and
 * numbers parsed, and that flags are written -1 or 0. Writes must keep the rest of a file and its
 * existing name, and a file that exists but cannot be read must be left alone. One test runs in a
 * child process with lowered rights so that a mode-000 file really is unreadable.
 */
#include "core/shell/AppSettings.h"
#include "core/shell/DayDate.h"
#include "core/shell/Session.h"
#include "SettingsFixture.h"
#include "support/ScriptedInteraction.h"

#include <QDir>
#include <QScopeGuard>

#include <functional>
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace velarin;
using velarin::test::ScriptedInteraction;
using velarin::test::SettingsFixture;

namespace {

using Settings = SettingsFixture;

QString repeated(char c, int n) { return QString(n, QChar(c)); }

// Runs work in a child process for which a file of mode 000 cannot be read (a
// test program run by root gives up its rights there) and returns what work
// returned.
QString runUnprivileged(const std::function<QString()>& work)
{
    // The child writes work's text into the pipe and exits, and the parent reads to end of file,
    // reaps the child and returns the bytes as UTF-8. A failed pipe gives "pipe" and a root child
    // that cannot lower its rights gives "droits", so either shows as a mismatch in the caller's
    // comparison.
    int channel[2];
    if (pipe(channel) != 0)
        return QStringLiteral("pipe");
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        // As root, the groups go first, then the group id, then the user id: once the user id is
        // lowered, the group could no longer be changed.
        const bool dropped = geteuid() != 0 || (setgroups(0, nullptr) == 0 && setgid(65534) == 0 && setuid(65534) == 0);
        const QByteArray out = dropped ? work().toUtf8() : QByteArrayLiteral("droits");
        const bool written = write(channel[1], out.constData(), static_cast<size_t>(out.size())) == out.size();
        // _exit leaves at once without running the exit handlers and static destructors the child
        // inherited from the test process.
        _exit(written ? 0 : 1);
    }
    // Closing the parent's copy of the write end lets read return 0 once the child is done; with
    // it open the loop would never end.
    close(channel[1]);
    QByteArray out;
    char buffer[512];
    for (ssize_t n; (n = read(channel[0], buffer, sizeof buffer)) > 0;)
        out.append(buffer, n);
    close(channel[0]);
    int status = 0;
    // Only the text counts; the exit status is collected to reap the child but not checked.
    waitpid(child, &status, 0);
    return QString::fromUtf8(out);
}

TEST_F(Settings, ProfileLivesInXdgConfigHomeElseInDotConfig)
{
    EXPECT_EQ(settings->profilePath(), profilePath());
    // Writing creates the missing folders, and the new file holds a single [Velarin] section.
    ASSERT_TRUE(settings->writeProfileValue(u"Tracker", "1")); // folders created
    EXPECT_EQ(readFile(profilePath()), "[Velarin]\nTracker=1\n");

    qunsetenv("XDG_CONFIG_HOME");
    // Without XDG_CONFIG_HOME the profile falls back to .config under HOME.
    EXPECT_EQ(AppSettings::defaultProfilePath(), root.filePath("home/.config/velarin/velarin.ini"));
    qputenv("XDG_CONFIG_HOME", "relative/config"); // not absolute: ignored
    EXPECT_EQ(AppSettings::defaultProfilePath(), root.filePath("home/.config/velarin/velarin.ini"));
}

struct IntCase {
    const char* stored; // nullptr: key absent
    qint16 expected;
};

TEST_F(Settings, ProfileIntegersFallBackToTheDefaultOnAbsentZeroOrText)
{
    // Absent, zero, empty and non-numeric values give the default 100, and so does "0.5", whose
    // leading number is 0. Otherwise the leading number is taken, so " 30 s" gives 30 and "3.9"
    // gives 3. Out-of-range values are held to the qint16 bounds, so 99999 gives 32767.
    const IntCase cases[] = {{nullptr, 100}, {"0", 100},      {"", 100},       {"abc", 100},
                             {"250", 250},   {" 30 s", 30},   {"3.9", 3},      {"-1", -1},
                             {"0.5", 100},   {"99999", 32767}, {"-99999", -32768}};
    for (const IntCase& c : cases) {
        // Each case starts with no profile, so the absent case really has no key.
        QFile::remove(profilePath());
        if (c.stored) {
            ASSERT_TRUE(settings->writeProfileValue(u"SaveTime", c.stored));
        }
        EXPECT_EQ(settings->profileInt(ProfileKeys::SaveTime), c.expected)
            << (c.stored ? c.stored : "(absent)");
    }
}

TEST_F(Settings, OnlyMinusOneMakesBeepsAudible)
{
    // Section and key are written in lower case yet are found, and the value is rewritten in place
    // without changing their spelling.
    writeProfile("[velarin]\nsonnerie=1\n");
    EXPECT_EQ(settings->profileInt(ProfileKeys::Sonnerie), 1);
    settings->setProfileInt(ProfileKeys::Sonnerie, -1);
    EXPECT_EQ(settings->profileInt(ProfileKeys::Sonnerie), -1);
    EXPECT_TRUE(settings->profileFlag(ProfileKeys::Sonnerie));
    EXPECT_EQ(readFile(profilePath()), "[velarin]\nsonnerie=-1\n");
}

TEST_F(Settings, TextLimitsAre255PerBaseAnd79InTheProfile)
{
    // Base values are cut to 255 characters; profile values and profile defaults are cut to 79.
    settings->writeBaseSetting(u"Données", u"FichierClip", repeated('a', 300));
    EXPECT_EQ(settings->text(BaseKeys::Donnees::FichierClip), repeated('a', 255));
    settings->writeProfileValue(u"WordVersion", repeated('b', 100));
    EXPECT_EQ(settings->profileText(ProfileKeys::WordVersion), repeated('b', 79));
    EXPECT_EQ(settings->readProfileString(u"Absente", repeated('c', 100)), repeated('c', 79));
    // The last base directory is read whole: a cut path names another folder.
    const QString longDir = "/" + repeated('d', 120);
    settings->setProfileText(ProfileKeys::IniPath, longDir);
    EXPECT_EQ(settings->profileText(ProfileKeys::IniPath), longDir);
}

TEST_F(Settings, NumbersFollowTheLeadingNumberRule)
{
    // A number is the leading number of the text. "abc" gives 0, not the default 200, and " 7 et
    // d'autres mots" gives 7.
    settings->setText(BaseKeys::Donnees::GrilleNombreMaxLignes, "abc");
    settings->setText(BaseKeys::Donnees::RefPresenteNbClef, " 7 et d'autres mots");
    EXPECT_EQ(settings->number(BaseKeys::Donnees::GrilleNombreMaxLignes), 0);
    EXPECT_EQ(settings->number(BaseKeys::Donnees::RefPresenteNbClef), 7);
}

TEST_F(Settings, EmptyValueReadsEmptyAbsentKeyReadsTheDefault)
{
    // DbName is present but empty and reads empty, while the absent keys read their defaults.
    // DbName under ImportExport has a default of its own.
    writeFile(baseDir + "/IDEES.ini", "[Données]\nDbName=\n");
    EXPECT_EQ(settings->text(BaseKeys::Donnees::DbName), "");
    EXPECT_EQ(settings->text(BaseKeys::Donnees::TableReferences), QString::fromUtf8("Référence"));
    EXPECT_EQ(settings->text(BaseKeys::ImportExport::DbName), "IDEES.MDB");
}

TEST_F(Settings, DefaultsOfTheTypedKeys)
{
    // AvantDate defaults to the clock's time, and ApresDate to 1 January 1990 as a day count.
    // DefautDoc and ImpExDrive are built from the base directory and HOME.
    const QString home = root.filePath("home");
    EXPECT_EQ(settings->text(BaseKeys::Donnees::DbName), "IDEES");
    EXPECT_EQ(settings->text(BaseKeys::Donnees::ChampsPresentes),
              QString::fromUtf8("Idée.Cluq,Idée.Titre,DteMaj"));
    EXPECT_EQ(settings->number(BaseKeys::Donnees::GrilleNombreMaxLignes), 200);
    EXPECT_DOUBLE_EQ(settings->number(BaseKeys::Donnees::AvantDate), clock.now());
    EXPECT_DOUBLE_EQ(settings->number(BaseKeys::Donnees::ApresDate), toDayCount(QDate(1990, 1, 1)));
    EXPECT_TRUE(settings->flag(BaseKeys::Donnees::ClefAuto));
    EXPECT_TRUE(settings->flag(BaseKeys::Analyse::ToutMaj));
    EXPECT_FALSE(settings->flag(BaseKeys::Analyse::RetireS));
    EXPECT_EQ(settings->number(BaseKeys::Analyse::LongMinClef), 4);
    EXPECT_EQ(settings->text(BaseKeys::Protection::Mention[0]), QString::fromUtf8("Non protégé"));
    EXPECT_EQ(settings->text(BaseKeys::Protection::Mention[9]), "");
    EXPECT_EQ(settings->text(BaseKeys::Texte::DefautDoc), baseDir + "/DEFAUT.DOC");
    EXPECT_EQ(settings->text(BaseKeys::Similitude::Mode), QString::fromUtf8("Pondéré"));
    EXPECT_EQ(settings->text(BaseKeys::Dynagrid::SQLWindowWidth), "5370");
    EXPECT_EQ(settings->text(BaseKeys::ImportExport::ImpExDrive), home + "/");
    EXPECT_EQ(settings->profileText(ProfileKeys::IniPath), home + "/Velarin");
    EXPECT_EQ(settings->profileText(ProfileKeys::WordVersion), "6");
    EXPECT_EQ(settings->profileInt(ProfileKeys::Tracker), 0);
    EXPECT_EQ(settings->profileText(ProfileKeys::Plan[3]), "");
    EXPECT_FALSE(QFile::exists(baseDir + "/IDEES.ini")); // reading creates nothing
}

TEST_F(Settings, TypedWritesUseMinusOneZeroAndPointDecimals)
{
    // A true flag is written -1 and a false one 0, and the number keeps its fraction with a point.
    // The new file is IDEES.ini, with a blank line between sections.
    settings->setFlag(BaseKeys::Analyse::RetireS, true);
    settings->setFlag(BaseKeys::Analyse::ToutMaj, false);
    settings->setNumber(BaseKeys::Donnees::AvantDate, 45000.25);
    EXPECT_EQ(QString::fromUtf8(readFile(baseDir + "/IDEES.ini")),
              QString::fromUtf8("[Analyse]\nRetireS=-1\nToutMaj=0\n\n"
                                "[Données]\nAvantDate=45000.25\n"));
    EXPECT_TRUE(settings->flag(BaseKeys::Analyse::RetireS));
    EXPECT_DOUBLE_EQ(settings->number(BaseKeys::Donnees::AvantDate), 45000.25);
}

TEST_F(Settings, BaseFileIsFoundWhateverItsCaseAndCreatedAsIdeesIni)
{
    // A hand-written idees.INI with a comment, CRLF endings and an upper-case section is found
    // under any case of its name and section. A write appends to that section with CRLF and keeps
    // the comment bytes and the file name.
    writeFile(baseDir + "/idees.INI", "; écrit à la main\r\n[DONNEES]\r\ndbname=VIEILLE\r\n");
    EXPECT_EQ(settings->readBaseSetting(u"Donnees", u"DbName", "IDEES"), "VIEILLE");
    ASSERT_TRUE(settings->writeBaseSetting(u"Donnees", u"Connect", "x"));
    EXPECT_EQ(QDir(baseDir).entryList(QDir::Files), QStringList{"idees.INI"});
    EXPECT_EQ(readFile(baseDir + "/idees.INI"),
              "; \xc3\xa9" "crit \xc3\xa0 la main\r\n[DONNEES]\r\ndbname=VIEILLE\r\nConnect=x\r\n");

    // Where no base file exists, one is created under the name IDEES.ini.
    settings->setBaseDirectory(root.filePath("home"));
    ASSERT_TRUE(settings->writeBaseSetting(u"Plans", u"PlanAuto", "p.pln"));
    EXPECT_EQ(QDir(root.filePath("home")).entryList(QDir::Files), QStringList{"IDEES.ini"});
}

TEST_F(Settings, WithoutBaseDirectoryTheCurrentDirectoryIsUsed)
{
    // The guard restores the working directory even when a failed assertion ends the test early.
    const auto restore = qScopeGuard([previous = QDir::currentPath()] { QDir::setCurrent(previous); });
    ASSERT_TRUE(QDir::setCurrent(baseDir));
    settings->setBaseDirectory(QString());
    writeFile("IDEES.ini", "[Plans]\nPlanAuto=ici.pln\n");
    EXPECT_EQ(settings->text(BaseKeys::Plans::PlanAuto), "ici.pln");
    EXPECT_TRUE(settings->setText(BaseKeys::Tavole::Topic, "system"));
    EXPECT_EQ(readFile(baseDir + "/IDEES.ini"), "[Plans]\nPlanAuto=ici.pln\n\n[Tavole]\nTopic=system\n");
    // With no base directory, the DefautDoc default has no folder before the file name.
    EXPECT_EQ(settings->text(BaseKeys::Texte::DefautDoc), "DEFAUT.DOC");
}

TEST_F(Settings, ProfileWriteKeepsTheRestOfTheFile)
{
    writeProfile("# autre programme\n[Autre]\nx=1\n[Velarin]\nSaveTime=50\n");
    // The key, with its space and accent, is appended to the Velarin section, and the foreign
    // comment and section stay as they were.
    settings->setProfileText(ProfileKeys::DerniereSession, "13 déc 26 18:40");
    EXPECT_EQ(QString::fromUtf8(readFile(profilePath())),
              QString::fromUtf8("# autre programme\n[Autre]\nx=1\n[Velarin]\nSaveTime=50\n"
                                "Dernière session=13 déc 26 18:40\n"));
    EXPECT_EQ(settings->profileText(ProfileKeys::DerniereSession), QString::fromUtf8("13 déc 26 18:40"));
}

TEST_F(Settings, WriteFailureIsReturnedNotThrown)
{
    // This directory does not exist, so the write returns false, and the read still gives the
    // default.
    settings->setBaseDirectory(root.filePath("absente"));
    EXPECT_FALSE(settings->setText(BaseKeys::Donnees::DbName, "X"));
    EXPECT_EQ(settings->text(BaseKeys::Donnees::DbName), "IDEES");
}

TEST_F(Settings, AFileThatExistsButCannotBeReadGivesDefaultsAndIsNeverWritten)
{
    const QByteArray kept = "[Données]\nDbName=MABASE\nClefAuto=0\n";
    const QString baseFile = QDir(baseDir).filePath("IDEES.ini");
    writeFile(baseFile, kept);
    writeProfile("[Velarin]\nSaveTime=50\n");
    // Opening the folders to others lets the unprivileged child reach the files, whose mode 000
    // then makes them exist yet be unreadable.
    for (const QString& folder : {root.path(), baseDir, root.filePath("config"), root.filePath("config/velarin")})
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                          | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther);
    for (const QString& file : {baseFile, profilePath()})
        QFile::setPermissions(file, {});

    const QString seen = runUnprivileged([&] {
        ScriptedInteraction ui;
        Session session(ui, clock, profilePath());
        session.setBaseDirectory(baseDir);
        AppSettings& s = session.settings();
        // The reads should give the defaults IDEES and 100 and all four writes 0. Each file should
        // be reported once, though each write is tried twice.
        QStringList out{s.text(BaseKeys::Donnees::DbName), QString::number(s.profileInt(ProfileKeys::SaveTime))};
        for (int i = 0; i < 2; ++i) {
            out << QString::number(s.setText(BaseKeys::Donnees::DbName, "AUTRE"))
                << QString::number(s.setProfileInt(ProfileKeys::SaveTime, 10));
        }
        out << ui.texts();
        return out.join(u'|');
    });
    const QString refused = QStringLiteral("Le fichier de paramètres « %1 » existe mais ne peut pas être lu.\r\n"
                                           "Il n'est pas modifié, afin que ses réglages ne soient pas perdus.");
    EXPECT_EQ(seen, QStringList({"IDEES", "100", "0", "0", "0", "0", refused.arg(baseFile), refused.arg(profilePath())})
                        .join(u'|'))
        << "reads give the defaults, writes are refused and each file is reported once";
    // Neither file was changed by the refused writes.
    EXPECT_EQ(readFile(baseFile), kept);
    EXPECT_EQ(readFile(profilePath()), "[Velarin]\nSaveTime=50\n");
}

} // namespace

