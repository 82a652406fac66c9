#pragma once
// A link between programs as the clipboard carries it: "application|topic!item".
// On the session bus the application answers as org.velarin.<application>
// (a dotted application is a bus name already), the topic is the object
// /<topic> and the item one of the values it publishes.
#include <QString>

#include <optional>

namespace velarin {

struct LinkDescriptor {
    QString application; // empty when the link has no "!" (the topic holds it all)
    QString topic;
    QString item;

    // With "!": application, topic and item.  With "|" but no "!": the whole
    // text is the topic and the item a single space.  Otherwise none.
    static std::optional<LinkDescriptor> parse(const QString& link);

    // The bus name and object path of the linked program; empty when the
    // link names none that the bus accepts.
    QString busName() const;
    QString objectPath() const;
};

// The bus name a program of that name answers under: org.velarin.<name>, in
// lower case, or the name itself when it is dotted.  Empty when the name
// holds characters that a bus name cannot.
QString busNameOf(const QString& application);

} // namespace velarin
