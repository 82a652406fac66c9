#pragma once
// The commands a send passes to the word processor, one execute string each, in
// the spellings of the three versions of Word ("1", "2", "6").  The same table
// spells them for the senders and reads them back for the document composer.
#include <QString>

#include <optional>

namespace velarin {

enum class WordStep { NewParagraph, ApplyStyle, InsertField, InsertObject, PasteRich };

struct WordCommand {
    WordStep step = WordStep::NewParagraph;
    QString argument; // style name, field name or object file; empty otherwise
};

class WordCommands {
public:
    // The execute string of a step in a version; none when the version has no
    // such command (an object in version "1").  Unknown versions spell as "6".
    static std::optional<QString> spell(WordStep step, const QString& version,
                                        const QString& argument = {});
    // The step of an execute string in any version's spelling; none when unknown.
    static std::optional<WordCommand> read(const QString& command);
    // The step that a partner carries out on its document: none, with the
    // French reason, when no document is open, the string is unknown, the
    // object file does not exist or no rich text waits for the paste.
    static std::optional<WordCommand> readForDocument(const QString& command, bool documentOpen,
                                                      const QString& richText, QString& error);

    // The style names of a send.
    // "titre 1" for level 0; levels beyond the deepest heading of the formats take it.
    static QString headingStyle(int level);
    static constexpr int kDeepestHeading = 9;
    static const QString kNormalStyle;
    static const QString kReferenceStyle;
    static const QString kApplication; // "WINWORD"
    static const QString kLegalNumberingField;
};

} // namespace velarin
