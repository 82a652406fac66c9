// Settings files come from people and older installations: any bytes must read
// without a crash, and a value written must read back while the rest stays.
#include "core/shell/IniFile.h"

#include <cstdint>
#include <cstdlib>

using velarin::IniFile;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    IniFile ini = IniFile::fromBytes(bytes);
    const auto before = ini.value(u"Velarin", u"SaveTime");
    const QString value = QString::fromUtf8(bytes.left(40)).trimmed();
    ini.setValue(u"Données", u"ChampsPrésentés", value);

    const IniFile again = IniFile::fromBytes(ini.toBytes());
    QString expected = value;
    expected.replace(QLatin1String("\r\n"), QLatin1String(" "));
    expected.replace(u'\r', u' ').replace(u'\n', u' ');
    if (again.value(u"données", u"CHAMPSPRÉSENTÉS") != expected.trimmed())
        std::abort();
    if (ini.value(u"Velarin", u"SaveTime") != before || again.value(u"velarin", u"savetime") != before)
        std::abort();
    return 0;
}
