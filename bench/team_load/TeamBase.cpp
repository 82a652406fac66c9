/*
 * Builds the team's base on the benchmark's server: a scratch database named "equipe", the
 * standard base created in it, a profile "fondateur.ini" in the temporary directory that names its
 * connect string, a sequence recording save order, and then the shared ideas, saved by a founder
 * program opened from that profile. Any DbError and any step that fails leave a reason in
 * m_failure and stop the build. An empty connect string means no server is named, and then nothing
 * is made.
 */
#include "team_load/TeamBase.h"

#include "team_load/TeamProgram.h"

#include "core/shell/SettingKeys.h"
#include "core/storage/base/BaseStack.h"
#include "core/storage/DbError.h"
#include "core/storage/pg/PgConnection.h"


namespace velarin::bench {

QStringList teamKeys()
{
    return {QStringLiteral("ROUGE"), QStringLiteral("VERT"), QStringLiteral("BLEU"),
            QStringLiteral("JAUNE"), QStringLiteral("NOIR"), QStringLiteral("BLANC")};
}

TeamBase::TeamBase(int sharedIdeas)
{
    try {
        m_database = std::make_unique<ScratchDatabase>(QStringLiteral("equipe"));
        m_connect = m_database->connect();
        // With no server named, m_failure also stays empty, so available() is false.
        if (!m_connect.isEmpty())
            make(sharedIdeas);
    } catch (const DbError& e) {
        m_failure = e.description();
    }
}

TeamBase::~TeamBase() = default;

void TeamBase::make(int sharedIdeas)
{
    {
        // The block ends the creating stack and the profile writer before the founder program
        // opens the same base.
        QuietInteraction ui;
        SystemClock clock;
        BaseStack stack{ui, clock};
        IdeaBaseSettings settings = stack.base.settings();
        settings.connect = m_connect;
        stack.base.setSettings(settings);
        if (!stack.createStandardBase(m_connect)) {
            m_failure = QStringLiteral("La base standard n'a pas pu être créée sur le serveur.");
            return;
        }
        AppSettings ini(clock, m_dir.filePath(QStringLiteral("fondateur.ini")));
        ini.setBaseDirectory(m_dir.path());
        // TeamProgram reads this Connect setting from the profile to find the base, so it must be
        // written before the founder is built.
        ini.writeBaseSetting(BaseKeys::Donnees::Connect.section, BaseKeys::Donnees::Connect.key, m_connect);
    }
    // The order in which saves committed, taken inside each save's transaction.
    PgConnection(m_connect).exec(QStringLiteral("CREATE SEQUENCE public.ordre_des_sauvegardes"));
    TeamProgram founder(m_dir.path(), QStringLiteral("fondateur.ini"));
    if (!founder.opened) {
        m_failure = QStringLiteral("La base d'équipe ne s'ouvre pas : ") + founder.ui.take();
        return;
    }
    const QStringList keys = teamKeys();
    IdeaWorkspace& ws = founder.ws;
    for (int i = 0; i < sharedIdeas; ++i) {
        ws.editor().changeIdea(QStringLiteral("NEW"), false);
        ws.commands().contentChanged();
        ws.commands().keystroke(true);
        ws.idea().title = QStringLiteral("Idée partagée %1").arg(i);
        ws.idea().text = QStringLiteral("Suite :");
        // Each shared idea gets two neighbouring team keys. For example, i = 5 gives "BLANC
        // ROUGE", because (5 + 1) % 6 wraps to 0.
        ws.idea().keyList = keys[i % keys.size()] + QLatin1Char(' ') + keys[(i + 1) % keys.size()];
        ws.editor().markModified();
        if (!ws.saver().saveIdea(ws.rows(), false, true, false)) {
            m_failure = QStringLiteral("Une idée partagée n'a pas pu être enregistrée : ") + founder.ui.take();
            return;
        }
        // The id is read after the save, so it is the one the save gave.
        m_shared << ws.idea().id;
    }
}

} // namespace velarin::bench
