#include "core/ideas/IdeaFixture.h"

#include "core/config/TechnicalReport.h"

namespace velarin::test {
namespace {

class TechnicalReportTest : public IdeaFixture {
protected:
    QStringList report()
    {
        ReportSources sources;
        sources.planFile = dir.filePath(QStringLiteral("Prov.pln"));
        sources.planLines = 3;
        sources.commandLine = QStringLiteral("velarin --base postgresql://paul:secret@serveur/idees");
        return TechnicalReport::of(session, ws, sources);
    }
};

TEST_F(TechnicalReportTest, ReportsTheSessionSortedWithPasswordsMasked)
{
    // A base in a file has no server line.
    EXPECT_FALSE(report().join(QLatin1Char('\n')).contains(QStringLiteral("Idées, base, serveur:")));
    IdeaBaseSettings s = base.settings();
    s.connect = QStringLiteral("host=pg.equipe password=secret dbname=idees user=paul");
    base.setSettings(s);
    session.state.ownerPseudonym = QStringLiteral("Paul");
    session.state.baseDirectory = dir.path();
    saveNewIdea(QStringLiteral("Une idée"));

    const QStringList lines = report();
    EXPECT_FALSE(lines.join(QLatin1Char('\n')).contains(QStringLiteral("secret")));
    for (const QString& expected :
         {QStringLiteral("Idées, base, option connexion:\thost=pg.equipe password=**** dbname=idees user=paul"),
          QStringLiteral("Idées, base, serveur:\tserveur pg.equipe, base idees, utilisateur paul"),
          QStringLiteral("Ligne de commande: \tvelarin --base postgresql://paul:****@serveur/idees"),
          QStringLiteral("Idées, nombre:\t 1"), QStringLiteral("Plan courant; N. d'idées:\t 3"),
          QStringLiteral("Idée courante sauvegardée: Oui"), QStringLiteral("Utilisateur Auteur idée, Pseudo: \tPaul"),
          QStringLiteral("Utilisateur = auteur: \tOui"), QStringLiteral("Chemin vers données:\t") + dir.path(),
          QStringLiteral("Velarin, version:\t" VELARIN_VERSION)})
        EXPECT_TRUE(lines.contains(expected)) << expected.toStdString();
    // The list is sorted: "Beep: " comes first, before "Chemin vers données:".
    EXPECT_TRUE(lines.first().startsWith(QStringLiteral("Beep: \t")));
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("Chemin vers données:")));
}

TEST_F(TechnicalReportTest, AValueThatCannotBeReadLeavesItsLineOut)
{
    TechnicalReport r;
    r.add(QStringLiteral("Lisible: "), [] { return QStringLiteral("oui"); }, false);
    r.add(QStringLiteral("Illisible: "), []() -> QString { throw std::runtime_error("non"); });
    EXPECT_EQ(r.lines(), QStringList{QStringLiteral("Lisible: oui")});
}

} // namespace
} // namespace velarin::test
