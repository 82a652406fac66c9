#pragma once
// Reads the text of a plan file (".pln").  Records end with a line break; fields
// are separated by commas; a field that begins with a double quote runs to the
// next double quote (commas and line breaks inside belong to it), others end at a
// comma or a line break; blanks around fields are skipped.
//
//     "Velarin"            signature
//     ""                   reserved, ignored
//     2                    line count
//     0                    index of the current line
//     "Titre","1A2B",0,-1  text, identifier, level, expanded (-1 or 0), per line
//
// A "~" in a text stands for a double quote.  Bytes that are not valid UTF-8 are
// read as Windows-1252.
#include "core/plans/PlanLine.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace velarin {

class PlanReader {
public:
    enum class Status {
        Read,        // lines and currentLine hold the plan
        WrongFormat, // the first record is not the signature: not a plan file
        Damaged,     // a plan file that cannot be read to its end; error says why
    };

    struct Result {
        Status status = Status::Damaged;
        QString error;
        QList<PlanLine> lines;
        int currentLine = -1;
    };

    static inline const QString kSignature = QStringLiteral("Velarin");

    static Result read(const QByteArray& bytes);
};

} // namespace velarin
