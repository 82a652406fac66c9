#pragma once
// Options stored in the idea base (table SYSProfile), addressed by a section
// and a name, both compared without regard to letter case.
#include <QString>

namespace velarin {

class IdeaBase;

class BaseOptions {
public:
    explicit BaseOptions(IdeaBase& base) : m_base(base) {}

    // The value, or empty when the option does not exist or is null.  Errors are thrown (DbError).
    QString readOption(const QString& section, const QString& name);
    // Creates or replaces an option; false in read-only mode or with an empty argument.
    bool writeOption(const QString& section, const QString& name, const QString& value);
    // Appends item to a ";"-separated list unless the list already holds it.
    bool addOptionItem(const QString& section, const QString& name, const QString& item);
    // Appends value to the key value list of a key field, when the base allows new key values.
    bool addKeyValue(const QString& section, const QString& name, const QString& value);

private:
    bool seek(const QString& section, const QString& name);
    void addRow(const QString& section, const QString& name, const QString& value);
    void setValue(const QString& value);
    bool failed(const QString& description);

    IdeaBase& m_base;
};

} // namespace velarin
