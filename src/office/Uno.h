#pragma once
// Text between the program's strings and those of the office: both are UTF-16.
#include <QString>
#include <com/sun/star/beans/PropertyValue.hpp>
#include <rtl/ustring.hxx>

#include <initializer_list>

namespace velarin::office {

using ::rtl::OUString;

// The properties of a call, as the office's interfaces take them.
inline css::uno::Sequence<css::beans::PropertyValue> properties(std::initializer_list<std::pair<const char*, css::uno::Any>> values)
{
    css::uno::Sequence<css::beans::PropertyValue> out(static_cast<sal_Int32>(values.size()));
    css::beans::PropertyValue* p = out.getArray();
    for (const auto& [name, value] : values) {
        p->Name = OUString::createFromAscii(name);
        p->Value = value;
        ++p;
    }
    return out;
}

inline OUString toOUString(const QString& text)
{
    return OUString(reinterpret_cast<const sal_Unicode*>(text.utf16()), static_cast<sal_Int32>(text.size()));
}

inline QString toQString(const OUString& text)
{
    return QString(reinterpret_cast<const QChar*>(text.getStr()), text.getLength());
}

} // namespace velarin::office
