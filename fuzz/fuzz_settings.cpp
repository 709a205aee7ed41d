// The settings file: whatever it holds, the values read are strings or
// integers, and writing them and reading them again gives the same values
// with the same types, in the same text.
#include "FuzzCheck.h"
#include "common/Settings.h"

using namespace kordavo;
using namespace kordavo::fuzz;

namespace {

void checkSameValues(const QMap<QString, QVariant> &a, const QMap<QString, QVariant> &b)
{
    FUZZ_CHECK_EQ(a.keys(), b.keys());
    for (auto it = a.cbegin(); it != a.cend(); ++it) {
        const QVariant &other = b.value(it.key());
        FUZZ_CHECK_EQ(it.value().typeId(), other.typeId());
        if (it.value().typeId() == QMetaType::Int)
            FUZZ_CHECK_EQ(it.value().toInt(), other.toInt());
        else
            FUZZ_CHECK_EQ(it.value().toString(), other.toString());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QMap<QString, QVariant> values = ParseSettingsFile(bytesOf(data, size));
    for (const QVariant &v : values)
        FUZZ_CHECK(v.typeId() == QMetaType::Int || v.typeId() == QMetaType::QString);
    const QByteArray text = SettingsFileText(values);
    const QMap<QString, QVariant> again = ParseSettingsFile(text);
    checkSameValues(values, again);
    FUZZ_CHECK_EQ(SettingsFileText(again), text);
    return 0;
}
