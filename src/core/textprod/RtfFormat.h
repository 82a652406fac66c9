#pragma once
// RTF documents (".rtf", and the ".DOC" names of the program's documents): the
// composed paragraphs go before the document's last closing brace; the font,
// colour and style tables and the list of the headings' numbering are
// completed with what the paragraphs need, under numbers of their own.
#include "core/textprod/DocumentFormat.h"

#include <QHash>
#include <QList>
#include <QString>

namespace velarin {

struct ComposedParagraph;
struct RtfGroup;

class RtfFormat : public DocumentFormat {
public:
    bool load(const QString& path, QString& error) override;
    bool save(const QString& path, const ComposedText& text, QString& error) override;

    static constexpr int kListId = 1706;       // the headings' numbering
    static constexpr int kBulletListId = 1707; // the bullets of the texts
    // The looks of the styles of a send in the stylesheet of an RTF document
    // (font, size, bold, italic); none when it cannot be read.
    static StyleLooks readStyles(const QString& path);

private:
    struct Insertion {
        qsizetype at;
        QString text;
    };
    void completeFonts(const ComposedText& text);
    void completeColours(const ComposedText& text);
    void completeStyles();
    void completeLists();
    // The "\ls" number of the list that numbers the last heading of the
    // document, or the headings' style; -1 if none.
    int headingParagraphsList() const;
    QString paragraphRtf(const ComposedParagraph& p) const;
    // The place for a missing table: after the end of the last table before it.
    qsizetype tableSpot(int order) const;
    void insertTable(int order, const QString& text);

    QString m_rtf; // the file's bytes, one character each
    QList<Insertion> m_insertions;
    QHash<QString, int> m_fonts;
    QHash<quint32, int> m_colours;
    QHash<QString, int> m_styles; // lower-case name -> number
    QHash<QString, QString> m_styleWords; // lower-case name -> the formatting words of the style
    int m_listNumber = 0;
    int m_bulletListNumber = 0;
};

} // namespace velarin
