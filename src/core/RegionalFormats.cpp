#include "core/RegionalFormats.h"

#include <array>
#include <ctime>

namespace {

// strftime follows LC_TIME, which QApplication has set from the environment;
// Qt's own long time format would add a time-zone name.
QString formatNow(const char *format)
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::array<char, 128> buffer{};
    const std::size_t length = std::strftime(buffer.data(), buffer.size(), format, &local);
    return QString::fromLocal8Bit(buffer.data(), static_cast<qsizetype>(length));
}

} // namespace

QString regionalShortDate()
{
    return formatNow("%x");
}

QString regionalLongTime()
{
    return formatNow("%X");
}
