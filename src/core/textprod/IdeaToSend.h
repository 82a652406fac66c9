#pragma once
// What a send reads of the current idea: its record's fields, the identifier and
// dates as the keys window shows them, the protection level's name and, when
// asked for, the managed keys and the documentary reference.
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <optional>

namespace velarin {

struct IdeaToSend {
    QString identifier;
    QString title;      // rich text or plain text
    QString text;       // rich text or plain text
    QString objectFile; // SYSObjFile
    QString created;    // "dd mmm yy hh:mm" as shown
    QString updated;
    QString protectionName;
    QList<QPair<QString, QString>> managedKeys; // key name and value, in the keys window's order
    // The text fields of the idea's reference record in field order (without
    // "DocRef", "Cluqs" and "Liens"); none when the reference is not found.
    std::optional<QStringList> referenceFields;
};

} // namespace velarin
