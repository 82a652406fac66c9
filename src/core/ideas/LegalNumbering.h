#pragma once
// Texts whose paragraphs carry legal numbers (1., 1.1., 1.1.1., ...): reading
// a line's number, following the sequence of numbers, and cutting a text into
// its numbered paragraphs.
#include <QList>
#include <QString>

#include <array>

namespace velarin {

struct NumberedParagraph {
    QString title; // the numbered line without its control characters
    QString text;  // the lines up to the next numbered paragraph, broken lines joined
    int depth = 0; // count of dots of the number
};

struct NumberedText {
    QList<NumberedParagraph> paragraphs;
    QString refusal; // the notice when the text cannot be cut; empty otherwise
};

class LegalNumbering {
public:
    static constexpr int kLevels = 20;

    // The line's first token when its leading part reads as a number other
    // than 0 ("1.2.1. Titre" -> "1.2.1."); empty otherwise.
    static QString numberOf(const QString& line);
    static int depthOf(const QString& number) { return int(number.count(QLatin1Char('.'))); }

    // Starts the sequence at the first paragraph's number; false when its
    // format is unknown (deeper than kLevels, or a part that is not a number
    // from 1 up).
    bool start(const QString& number);
    // Whether the number is exactly the next one of the sequence at its depth;
    // when it is, the sequence moves on to it.
    bool follows(const QString& number);

    // Cuts a text (LF or CR LF line ends) into its numbered paragraphs.
    static NumberedText cut(const QString& text);

    static inline const QString kNoNumber = QStringLiteral(
        "Le premier paragraphe de la sélection doit commencer par un numéro légal, par exemple: 1.2.1.\r\n"
        "Vérifiez votre sélection.");
    static inline const QString kUnknownFormat = QStringLiteral(
        "Le format du numéro du premier paragraphe est inconnu.\r\nVérifiez votre sélection.");

private:
    std::array<int, kLevels> m_counters{};
    int m_lastLevel = 0;
};

} // namespace velarin
