#include "core/config/TechnicalReport.h"

#include "core/config/PasswordMask.h"
#include "core/ideas/IdeaWorkspace.h"
#include "core/ideas/Protection.h"
#include "core/ideas/TextCipher.h"
#include "core/shell/DateFormats.h"
#include "core/shell/FileUtils.h"
#include "core/shell/Session.h"
#include "core/shell/TextUtils.h"
#include "core/storage/FrenchOrder.h"
#include "core/storage/base/IdeaBase.h"
#include "core/storage/TableCursor.h"
#include "core/storage/pg/ServerBaseText.h"

#include <exception>

namespace velarin {

namespace {

// The pseudonym of the current idea's author, kept scrambled in its row.
QString authorOf(IdeaWorkspace& ideas)
{
    TableCursor& rows = ideas.rows();
    if (rows.value(QStringLiteral("Cluq")).toString().trimmed() != ideas.idea().id.trimmed())
        throw std::runtime_error("the cursor is not on the current idea");
    const QString owner = TextCipher::unscramble(rows.value(QStringLiteral("SYSCode")).toString(), ideas.programKey());
    return owner.left(8).trimmed();
}

void addBase(TechnicalReport& r, Session& session, IdeaBase& base)
{
    const SessionState& s = session.state;
    r.add(QStringLiteral("Idées, base, mode exclusif: "), [&] { return yesNoText(s.exclusiveMode); });
    r.add(QStringLiteral("Idées, base, lecture seule (verrouillage global): "), [&] { return yesNoText(s.readOnlyMode); });
    r.add(QStringLiteral("Idées, nombre:"), [&] { return reportNumber(base.countIdeas()); });
    r.add(QStringLiteral("Idées, base:"), [&] { return maskPasswords(base.ideaBaseFileName()); });
    r.add(QStringLiteral("Idées, base, option connexion:"), [&] { return maskPasswords(base.settings().connect); });
    r.add(QStringLiteral("Idées, base, option nom:"), [&] { return maskPasswords(base.settings().dbName); });
    if (const QString server = serverBaseText(base.settings()); !server.isEmpty())
        r.add(QStringLiteral("Idées, base, serveur:"), [server] { return server; });
    if (base.isOpen()) {
        r.add(QStringLiteral("Idée la plus ancienne:"), [&] { return formatDisplayDate(base.oldestUpdate()); });
        r.add(QStringLiteral("Idée la plus récente:   "), [&] { return formatDisplayDate(base.newestUpdate()); });
    }
}

void addIdeaAndUser(TechnicalReport& r, Session& session, IdeaWorkspace& ideas)
{
    const CurrentIdea& idea = ideas.idea();
    const QString user = session.state.ownerPseudonym;
    r.add(QStringLiteral("Idées, verrouillée: "), [&] { return yesNoText(idea.locked); });
    r.add(QStringLiteral("Idées, signée: "), [&] { return yesNoText(idea.signedMark); });
    r.add(QStringLiteral("Idée courante sauvegardée: "), [&] { return yesNoText(!idea.modified); }, false);
    r.add(QStringLiteral("Utilisateur, Pseudo: "), [&] { return user; });
    r.add(QStringLiteral("Utilisateur, Niveau d'accès: "), [] { return reportNumber(Protection::kSessionAccessLevel); });
    r.add(QStringLiteral("Utilisateur Auteur idée, Pseudo: "), [&] { return authorOf(ideas); });
    r.add(QStringLiteral("Utilisateur = auteur: "), [&] { return yesNoText(authorOf(ideas) == user.left(8).trimmed()); });
    // No step of the program names the base's owner.
    r.add(QStringLiteral("Utilisateur = propriétaire: "), [] { return yesNoText(false); });
    r.add(QStringLiteral("Utilisateur, propriétaire: "), [] { return QString(); });
}

void addPlacesAndSettings(TechnicalReport& r, Session& session, const ReportSources& src)
{
    const SessionState& s = session.state;
    r.add(QStringLiteral("Word, version:"), [&] { return s.wordVersion; });
    r.add(QStringLiteral("Word, document courant:"), [&] { return src.currentDocument; });
    r.add(QStringLiteral("Plan courant:"), [&] { return src.planFile; });
    r.add(QStringLiteral("Plan courant; N. d'idées:"), [&] { return reportNumber(src.planLines); });
    r.add(QStringLiteral("Chemin vers ressources communes:"), [] { return QString(); });
    r.add(QStringLiteral("Chemin vers données:"), [&] { return s.baseDirectory; });
    r.add(QStringLiteral("Chemin vers réglages: "), [&] { return session.settings().profilePath(); });
    r.add(QStringLiteral("Chemin vers état: "), [] { return windowsDirectory(); });
    r.add(QStringLiteral("Chemin vers programme: "), [&] { return src.programDirectory; });
    r.add(QStringLiteral("Velarin, version:"), [] { return QStringLiteral(VELARIN_VERSION); });
    r.add(QStringLiteral("Ligne de commande: "), [&] { return maskPasswords(src.commandLine); });
    r.add(QStringLiteral("Traçage des enregistrement erronés: "), [&] { return yesNoText(s.trackerOn); }, false);
    r.add(QStringLiteral("Beep: "), [&] { return yesNoText(session.reporter().audibleBeep()); });
    r.add(QStringLiteral("Délai avant enregistrement (s): "), [&] { return reportNumber(s.saveTimeUnits); }, false);
}

} // namespace

QString reportNumber(qint64 n) { return QStringLiteral(" ") + QString::number(n); }

void TechnicalReport::add(const QString& caption, const std::function<QString()>& value, bool tab)
{
    try {
        m_lines << caption + (tab ? QStringLiteral("\t") : QString()) + value();
    } catch (const std::exception&) {
        // This value cannot be had now: its line is left out.
    }
}

QStringList TechnicalReport::lines() const
{
    QStringList sorted = m_lines;
    FrenchOrder::sort(sorted);
    return sorted;
}

QStringList TechnicalReport::of(Session& session, IdeaWorkspace& ideas, const ReportSources& sources)
{
    TechnicalReport report;
    addBase(report, session, ideas.base());
    addIdeaAndUser(report, session, ideas);
    addPlacesAndSettings(report, session, sources);
    return report.lines();
}

} // namespace velarin
