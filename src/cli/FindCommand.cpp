// velarin-cli find [--title] [--whole-word] [--match-case] [--query SQL] [--] DIR TEXT:
// the word search of the list window, run without windows.  One line per
// occurrence: identifier, field, position (1 for the first character of the
// box), and the words around it.  Options may come anywhere; after "--",
// every argument is the directory or the text, even one beginning with "--".
#include "cli/CliCommands.h"
#include "cli/CliSession.h"
#include "core/search/FoundTexts.h"
#include "core/search/SelectionQuery.h"
#include "core/search/SortOrder.h"
#include "core/search/WordSearchQuery.h"
#include "core/shell/SettingKeys.h"
#include "core/storage/DbError.h"
#include "core/storage/PlainTextIndex.h"

#include <optional>

namespace velarin::cli {

namespace {

const char* const kArguments = "[--title] [--whole-word] [--match-case] [--query SQL] [--] RÉPERTOIRE TEXTE";
const QString kUsage = QStringLiteral("usage : velarin-cli find ") + QString::fromUtf8(kArguments);
// Characters shown on each side of an occurrence.
constexpr int kContext = 30;

struct FindRequest {
    QString directory;
    WordSearchSettings settings;
    QString query;
};

std::optional<QString> readRequest(const QStringList& args, FindRequest& request)
{
    QStringList operands;
    bool options = true; // until "--", after which every argument is an operand
    for (int i = 0; i < args.size(); ++i) {
        if (!options || !args[i].startsWith(QLatin1String("--")))
            operands << args[i];
        else if (args[i] == QLatin1String("--"))
            options = false;
        else if (args[i] == QLatin1String("--title"))
            request.settings.where = SearchField::Title;
        else if (args[i] == QLatin1String("--whole-word"))
            request.settings.wholeWord = true;
        else if (args[i] == QLatin1String("--match-case"))
            request.settings.matchCase = true;
        else if (args[i] == QLatin1String("--query") && i + 1 < args.size())
            request.query = args[++i];
        else
            return kUsage;
    }
    if (operands.size() != 2)
        return kUsage;
    request.directory = operands[0];
    request.settings.findText = operands[1];
    if (request.settings.findText.trimmed().isEmpty())
        return QStringLiteral("le texte recherché est vide");
    request.settings.scope = request.query.isEmpty() ? SearchScope::AllIdeas : SearchScope::CurrentQuery;
    return std::nullopt;
}

QString around(const QString& text, int position, int length)
{
    const int from = qMax(0, position - kContext);
    QString piece = text.mid(from, position + length + kContext - from);
    piece.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return piece.simplified();
}

// Prints the occurrences of the piece in the plain title or text of one idea.
void printOccurrences(const QString& id, const QString& text, const WordSearchSettings& s)
{
    const QString column = s.where == SearchField::Title ? QStringLiteral("Titre") : QStringLiteral("Texte");
    for (int p : occurrencesIn(text, s.findText, s.options()))
        out() << id << '\t' << column << '\t' << p + 1 << '\t' << around(text, p, int(s.findText.size())) << '\n';
}

// A base file whose word index is current is only read, opened as a key
// search opens it; otherwise it is opened for writing, which brings the
// index up to date.
bool openForSearch(CliSession& session)
{
    if (!session.onServer()) {
        if (!session.open({false, true}))
            return false;
        if (session.base().database()->plainTextIndex()->isCurrent())
            return true;
        session.base().closeIdeaBase();
    }
    return session.open(OpenMode{});
}

int runFind(const QStringList& args)
{
    FindRequest request;
    if (auto error = readRequest(args, request))
        return fail(*error);
    CliSession session(request.directory);
    if (!openForSearch(session))
        return 1;
    IdeaBase& base = session.base();
    const FirstStage stage = WordSearchQuery::build(request.settings, base,
                                                    session.settings().text(BaseKeys::Donnees::ChampsPresentes),
                                                    request.query, {});
    if (!stage.refusal.isEmpty())
        return fail(stage.refusal);
    QStringList ideas;
    SelectionQuery query(*base.database(), base.errors(), base.status());
    if (query.run(stage.sql, ideas, SortOrder().expression(), stage.params) == 0)
        return query.failed() ? 1 : fail(kNothingFoundMessage);
    try {
        FoundTexts(*base.database(), request.settings.where, stage.indexed)
            .forEach(ideas, [&](const QString& id, const QString& text) { printOccurrences(id, text, request.settings); });
    } catch (const DbError& e) {
        return fail(e.description());
    }
    return 0;
}

const CommandRegistration registration{"find", kArguments,
                                       "recherche un texte dans les titres ou les textes des idées", &runFind};

} // namespace

} // namespace velarin::cli
