#pragma once
// Office Open XML word-processing documents (.docx): the composed paragraphs go
// before the body's final section properties, with the built-in heading styles,
// the "Normal" and "Références idée" styles and a multilevel numbering of the
// headings (1., 1.1., 1.1.1.).
#include "core/textprod/DocumentFormat.h"
#include "core/textprod/ZipPackage.h"

#include <QHash>
#include <QList>
#include <QSet>

namespace velarin {

struct ComposedParagraph;

class DocxFormat : public DocumentFormat {
public:
    bool load(const QString& path, QString& error) override;
    bool save(const QString& path, const ComposedText& text, QString& error) override;

    static const QString kNumberingName; // the name of the headings' numbering

private:
    QString paragraphXml(const ComposedParagraph& p) const;
    bool addStyles(QString& error);
    // The styles of a send the document lacks, under ids not in `ids`.
    QString missingStyles(QSet<QString>& ids);
    int headingNumbering() const;
    // The run properties of a style of a send: its look when one was given.
    QString look(const QString& key, const QString& usual) const;
    bool addNumbering(QString& error);
    bool addParts(QString& error);

    QHash<QString, QByteArray> m_parts; // by name
    bool m_new = false;
    QHash<QString, QString> m_styleIds; // lower-case style name -> style id
    int m_numId = 0;
    int m_bulletNumId = 0; // the bullets of paragraphs that have one
};

} // namespace velarin
