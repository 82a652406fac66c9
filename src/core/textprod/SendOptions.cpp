/*
 * Maps the nine send flags, through the pointers of flags(), onto the settings keys of kKeys,
 * whose order must match position for position; read fills them from the settings and write stores
 * them back, with insertLive handled apart.
 */
#include "core/textprod/SendOptions.h"

#include "core/shell/AppSettings.h"
#include "core/shell/SettingKeys.h"

namespace velarin {

namespace {
namespace T = BaseKeys::Texte;
const std::array<const BaseKey*, SendOptions::kCount> kKeys{
    &T::AvecProt, &T::AvecNumLeg, &T::ForceNormal, &T::PasDeTexte, &T::IdeeCluq,
    &T::ClefsGerees, &T::RefIdee, &T::RefIdeeDetail, &T::Objet};
} // namespace

std::array<bool*, SendOptions::kCount> SendOptions::flags()
{
    return {&protection, &legalNumbering, &forceNormal, &titlesOnly, &identifier,
            &managedKeys, &reference, &referenceDetail, &object};
}

std::array<bool, SendOptions::kCount> SendOptions::values() const
{
    std::array<bool, kCount> out{};
    // flags() hands out writable pointers, so it is called on a copy to keep this method const.
    auto copy = *this;
    const auto f = copy.flags();
    for (int i = 0; i < kCount; ++i)
        out[size_t(i)] = *f[size_t(i)];
    return out;
}

void SendOptions::read(const AppSettings& settings)
{
    const SendOptions usual;
    const auto defaults = usual.values();
    const auto f = flags();
    for (int i = 0; i < kCount; ++i) {
        // A key whose text is empty counts as never written and takes the value of a
        // default-constructed SendOptions.
        const QString text = settings.text(*kKeys[size_t(i)]).trimmed();
        *f[size_t(i)] = text.isEmpty() ? defaults[size_t(i)] : settings.flag(*kKeys[size_t(i)]);
    }
    insertLive = settings.text(T::InsererLibreOffice).trimmed().isEmpty() || settings.flag(T::InsererLibreOffice);
}

void SendOptions::write(const AppSettings& settings) const
{
    const auto v = values();
    for (int i = 0; i < kCount; ++i)
        settings.setFlag(*kKeys[size_t(i)], v[size_t(i)]);
    settings.setFlag(T::InsererLibreOffice, insertLive);
}

} // namespace velarin
