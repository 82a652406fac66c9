#pragma once
// The first stage of the word search: the statement that selects the ideas
// whose title or text holds the searched piece, for all ideas or for the ideas
// of the current query.  The condition reads the plain text of the titles and
// texts (the plain-text index when it is up to date, the stored rich text
// turned into plain text otherwise), so the selection holds exactly the ideas
// where the walk finds an occurrence.
#include "core/search/SearchTables.h"
#include "core/search/WordSearchText.h"
#include "core/storage/FieldValue.h"

#include <QList>
#include <QString>
#include <optional>

namespace velarin {

enum class SearchField { Title, Text };
enum class SearchScope { AllIdeas, CurrentQuery, CurrentIdea };

// The settings of the dialog, kept for the whole run of the program.
struct WordSearchSettings {
    QString findText;
    QString replaceText;
    bool wholeWord = false;
    bool matchCase = false;
    SearchField where = SearchField::Text;
    SearchScope scope = SearchScope::AllIdeas;
    bool useFilter = false;

    WordMatchOptions options() const { return {wholeWord, matchCase}; }
};

class IdeaBase;
class PlainTextIndex;

// The statement of the first stage, or why there is none.
struct FirstStage {
    QString sql;     // empty for the current idea
    QString refusal; // the French message when the current query cannot serve
    QList<FieldValue> params; // the values of the statement's ? marks, in order
    bool indexed = false;     // the statement reads the word index, current: the plain texts can be read there
};

class WordSearchQuery {
public:
    // The first stage for the settings, over the open base: fields are those
    // the list presents (ChampsPrésentés), currentSql the list's current query.
    static FirstStage build(const WordSearchSettings& s, IdeaBase& base, const QString& fields,
                            const QString& currentSql, const QString& filterClause);

    // The condition on the field: true for the ideas whose plain title or
    // text holds the piece.  index: the base's word index when it is current.
    // The values of its ? marks are added to params.
    static QString fieldCondition(const WordSearchSettings& s, const SearchTables& tables, PlainTextIndex* index,
                                  QList<FieldValue>& params);

    // "SELECT fields FROM Idée WHERE (condition[ AND (filter)]);"
    static QString allIdeasQuery(const QString& fields, const QString& condition, const QString& filterClause,
                                 const SearchTables& tables);

    // Why the current query cannot be narrowed down (the French message), or nothing.
    static std::optional<QString> currentQueryRefusal(const QString& currentSql);
    // The current query with " AND condition" at the end of its WHERE clause.
    static QString currentQueryQuery(const QString& currentSql, const QString& condition);
};

// The 0-based positions of the piece in a plain text, one after the other as
// the walk finds them (each search starts just past the previous occurrence).
QList<int> occurrencesIn(const QString& text, const QString& piece, WordMatchOptions options);

inline const QString kNoSelectMessage = QStringLiteral(
    "La requête courante doit comporter une instruction SELECT (et donc être une requête de sélection).");
inline const QString kNoWhereMessage = QStringLiteral("La requête courante doit comporter une clause WHERE");
inline const QString kParametersMessage =
    QStringLiteral("La requête courante ne doit pas comporter d'instruction PARAMETERS");
inline const QString kWhereEndMessage =
    QStringLiteral("La clause WHERE de la requête courante doit se terminer par );");
inline const QString kNothingFoundMessage = QStringLiteral("Aucun enregistrement trouvé.");

} // namespace velarin
