/*
 * Gives the composer tests a four-idea plan and helpers to read what a send wrote. The constructor
 * points the link at the composer, writes an empty DEFAUT.DOC, turns identifiers on, and registers
 * A1 with formatted RTF and B2, C3 and D4 with plain text. The plan lists them at levels 0, 1, 2
 * and 0. expand() sends that plan into a file, part() reads one member of a zip document, and
 * text() reads a whole file.
 */
#pragma once
// A plan of three levels sent into a document by the composer, and the parts
// of the written file read back.
#include "SendFixture.h"

#include "core/plans/PlanDocument.h"
#include "core/textprod/ZipPackage.h"

#include <QFile>

namespace velarin::test {

// RTF with Arial at \fs28 (14 pt), a bold "gras", a "rouge" in colour 1 (pure red) and a second
// paragraph.
inline const QString kFormattedText = QStringLiteral(
    "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red255\\green0\\blue0;}"
    "\\pard\\f0\\fs28 Texte \\b gras\\b0  et \\cf1 rouge\\cf0 .\\par\\pard\\f0\\fs28 Second paragraphe.\\par}");

class ComposerFixture : public SendFixture {
protected:
    ComposerFixture()
    {
        link.next = &composer;
        QString error;
        EXPECT_TRUE(DocumentComposer::writeEmptyDocument(path(QStringLiteral("DEFAUT.DOC")), error));
        sender.options.identifier = true;
        const char* const titles[] = {"Alpha", "Beta", "Gamma", "Delta"};
        // The digit picks the title: "C3" gives index '3' - '1' = 2, so Gamma.
        for (const char* id : {"A1", "B2", "C3", "D4"})
            host.add(QString::fromLatin1(id), QString::fromLatin1(titles[id[1] - '1']),
                     id[0] == 'A' ? kFormattedText : QStringLiteral("Texte de ") + QString::fromLatin1(titles[id[1] - '1']));
        for (auto [id, level] : {std::pair{"A1", 0}, {"B2", 1}, {"C3", 2}, {"D4", 0}})
            plan.lines.append(PlanLine{QString::fromLatin1(id), {}, qint16(level), true});
    }
    // Sends the whole plan into the named document of the base directory.
    QString expand(const QString& name)
    {
        EXPECT_TRUE(sender.sendPlan(plan, true, {true, true}, path(name))) << ui.lastText().toStdString();
        return path(name);
    }
    static QString part(const QString& file, const QString& name)
    {
        QString error;
        const auto parts = ZipPackage::read(file, {name}, error);
        // Empty when the archive cannot be read or has no such part.
        return parts && !parts->isEmpty() ? QString::fromUtf8(parts->first().data) : QString();
    }
    static QString text(const QString& file)
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
    }

    PlanDocument plan;
};

} // namespace velarin::test
