#pragma once
// The idea clipboard text: "IDEA={id}Tit={title}Tex={text}Any={keys}C0={..}C1={..}"
// with plain title and text, one entry per classification field.  A value ends
// at the "}" that balances its opening; a brace written "\{" or "\}" is only
// text.  Other copies of the program also
// read the idea whole from a private form (JSON) put beside the text.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace velarin {

struct CurrentIdea;
class ErrorReporter;

// An idea as it travels on the clipboard.
struct ClipboardIdea {
    QString id;
    QString title; // plain text
    QString text;  // plain text
    QString keys;
    QStringList classes; // values of the classification fields, in their order

    friend bool operator==(const ClipboardIdea&, const ClipboardIdea&) = default;
};

class IdeaClipboardText {
public:
    // The MIME type of the private form.
    static constexpr const char* kMimeType = "application/x-velarin-idea";

    // The idea shown, under its identifier without the provisional "P".
    static ClipboardIdea fromIdea(const CurrentIdea& idea);
    // The text of the idea shown, under the identifier given.
    static QString build(const CurrentIdea& idea, const QString& identifier);
    static QString build(const ClipboardIdea& idea);
    // Reads each entry by its name wherever it stands after the identifier;
    // an entry's name inside a value is only text.  A text that is not an idea or
    // whose identifier is not 2 to 8 hexadecimal digits gives its notice and
    // nothing; an entry without its closing "}" gives the notice "Données du
    // presse-papiers corrompues. Délimiteur: " and its name, an empty value, and
    // ends the reading.
    static std::optional<ClipboardIdea> read(const QString& text, ErrorReporter& errors);

    // The private form, which carries every character of the values.
    static QByteArray toPrivate(const ClipboardIdea& idea);
    // Nothing when the data is not a well-formed idea with a valid identifier.
    static std::optional<ClipboardIdea> fromPrivate(const QByteArray& data);

    static inline const QString kNotAnIdea =
        QStringLiteral("Les données du presse-papiers ne correspondent pas à une idée.");
    static inline const QString kCorrupt = QStringLiteral("Données du presse-papiers corrompues");
};

} // namespace velarin
