#pragma once
// The text that a conversation adds to a document: paragraphs with the name of
// their style, built by the execute strings as a word processor builds them at
// its insertion point.  The writers of the document formats lay it out.
#include "core/richtext/RichDocument.h"

#include <QList>
#include <QString>

namespace velarin {

enum class StyleKind { Normal, Heading, Reference, Other };

struct StyleName {
    StyleKind kind = StyleKind::Normal;
    int level = 1;  // 1 to 9 for a heading
    QString name;   // the name as sent
    // "titre N" (N from 1 to 9, deeper ones at 9, letter case ignored), "Normal", "Références idée", other names.
    static StyleName of(const QString& name);
};

struct ComposedParagraph {
    StyleName style;
    bool numbered = false; // a legal numbering field stands in it
    ParagraphFormat format;
    QList<TextRun> runs;

    bool isEmpty() const { return runs.isEmpty() && !numbered; }
};

class ComposedText {
public:
    ComposedText();

    void newParagraph();
    void applyStyle(const QString& name);
    void insertField(const QString& name);
    // The pasted text joins the current paragraph up to its first paragraph
    // end; its further paragraphs keep their formats and take the current style.
    void paste(const RichDocument& text);
    void insertText(const QString& text);

    // The paragraphs to write, without the empty ones at the start and at the end.
    QList<ComposedParagraph> paragraphs() const;
    // The fonts and colours that the runs use, in order of first use.
    QStringList fonts() const;
    QList<RgbColor> colours() const;

private:
    ComposedParagraph& current() { return m_paragraphs.last(); }
    QList<ComposedParagraph> m_paragraphs;
};

} // namespace velarin
