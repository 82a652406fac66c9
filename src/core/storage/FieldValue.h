#pragma once
// One field value of a row.  Null (no value) is told apart from the empty text.
#include <QString>
#include <QVariant>

namespace velarin {

class FieldValue {
public:
    FieldValue() = default; // Null
    FieldValue(const QString& s) : m_value(s) {}                  // NOLINT(implicit)
    FieldValue(const char* s) : m_value(QString::fromUtf8(s)) {}  // NOLINT(implicit)
    FieldValue(qint64 n) : m_value(n) {}                          // NOLINT(implicit)
    FieldValue(int n) : m_value(static_cast<qint64>(n)) {}        // NOLINT(implicit)
    FieldValue(double d) : m_value(d) {}                          // NOLINT(implicit)

    static FieldValue null() { return {}; }

    bool isNull() const { return !m_value.isValid(); }
    bool isText() const { return m_value.typeId() == QMetaType::QString; }
    bool isInteger() const { return m_value.typeId() == QMetaType::LongLong; }
    bool isReal() const { return m_value.typeId() == QMetaType::Double; }

    // Null reads as the empty text and as 0.
    QString toString() const { return isNull() ? QString() : m_value.toString(); }
    qint64 toInt() const { return isReal() ? static_cast<qint64>(m_value.toDouble()) : m_value.toLongLong(); }
    double toDouble() const { return m_value.toDouble(); }
    const QVariant& variant() const { return m_value; }

    bool operator==(const FieldValue& other) const
    {
        return isNull() == other.isNull() && (isNull() || m_value == other.m_value);
    }

private:
    QVariant m_value;
};

} // namespace velarin
