/*
 * Checks and converts text held as UTF-8, UTF-16 or Windows-1252 bytes, with QString as the form
 * in between. Both directions of Windows-1252 read one table that is built on first use and
 * constant from then on. UTF-16 input is turned down when it is not well-formed, because toUtf8
 * would otherwise put a replacement in for a lone surrogate. The validity checks only read the
 * bytes and stop at their length, so a NUL byte does not end them.
 */
#include "core/text/Encoding.h"
#include "core/text/Utf8.h"

#include <QHash>
#include <QStringDecoder>

#include <array>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

struct Windows1252Table {
    std::array<char16_t, 256> toUnicode{};
    QHash<char16_t, char> fromUnicode;

    // Fills both directions in one loop, so that they agree. With a working decoder, byte 0x80
    // gives U+20AC: toUnicode[0x80] holds 0x20AC, and fromUnicode leads from 0x20AC back to 0x80.
    Windows1252Table()
    {
        QStringDecoder decoder("windows-1252", QStringDecoder::Flag::Stateless);
        for (int byte = 0; byte < 256; ++byte) {
            const char c = char(byte);
            QString decoded;
            if (decoder.isValid())
                decoded = decoder(QByteArrayView(&c, 1));
            // Without the ICU table, or for a byte it leaves undefined, the C1
            // control of the same value keeps the byte.
            char16_t unit = char16_t(byte);
            if (decoded.size() == 1 && decoded.at(0) != QChar::ReplacementCharacter)
                unit = decoded.at(0).unicode();
            toUnicode[byte] = unit;
            // insert overwrites an equal key, so a round trip rests on each byte having a unit of
            // its own.
            fromUnicode.insert(unit, c);
        }
    }
};

const Windows1252Table &windows1252()
{
    // A local static is built once, even when several threads make the first call together. Being
    // const, it can be read without a lock afterwards.
    static const Windows1252Table table;
    return table;
}

} // namespace

// Steps through the bytes one character at a time: the lead byte sets the length and the range of
// the second byte, and the remaining bytes need only be continuation bytes. For E2 82 AC the
// length is 3, 82 lies within 80 to BF, AC has the top bits 10, and p moves on by 3. Empty input
// is valid.
bool isValidUtf8(const unsigned char *bytes, std::size_t length)
{
    const unsigned char *p = bytes;
    const unsigned char *end = p + length;
    while (p < end) {
        // Runs of ASCII are checked eight bytes at a time.
        while (end - p >= 8) {
            quint64 word;
            std::memcpy(&word, p, 8);
            // The mask picks the top bit of each byte, so the test does not depend on the
            // machine's byte order. A hit leaves p in place, and the code below finds the exact
            // byte.
            if (word & 0x8080808080808080ULL)
                break;
            p += 8;
        }
        // The inner loop may have used up the input, and reading *p would then go past the end.
        if (p == end)
            break;
        const unsigned char c = *p;
        if (c < 0x80) {
            ++p;
            continue;
        }
        // Hides the parameter of the same name, whose value is already held in end.
        int length;
        unsigned char low = 0x80, high = 0xBF;  // allowed range of the second byte
        if (c >= 0xC2 && c <= 0xDF) {
            length = 2;
        } else if (c >= 0xE0 && c <= 0xEF) {
            length = 3;
            if (c == 0xE0)
                low = 0xA0;  // overlong
            else if (c == 0xED)
                high = 0x9F;  // surrogates
        } else if (c >= 0xF0 && c <= 0xF4) {
            length = 4;
            if (c == 0xF0)
                low = 0x90;  // overlong
            else if (c == 0xF4)
                high = 0x8F;  // above U+10FFFF
        } else {
            // Lead bytes that start no character: stray continuation bytes 80 to BF, C0 and C1,
            // which could only begin overlong forms, and F5 upwards.
            return false;
        }
        // The length comparison has to come first: it keeps p[1], and p[i] in the loop below,
        // inside the input when a character is cut off at the end.
        if (end - p < length || p[1] < low || p[1] > high)
            return false;
        for (int i = 2; i < length; ++i) {
            if ((p[i] & 0xC0) != 0x80)
                return false;
        }
        p += length;
    }
    return true;
}

bool hasNonAscii(QByteArrayView bytes)
{
    for (const char c : bytes) {
        if (static_cast<unsigned char>(c) >= 0x80)
            return true;
    }
    return false;
}

bool startsWithUtf8Bom(QByteArrayView bytes)
{
    return bytes.startsWith("\xEF\xBB\xBF");
}

QString decodeUtf8(QByteArrayView bytes)
{
    if (!startsWithUtf8Bom(bytes))
        return QString::fromUtf8(bytes);
    // ConvertInitialBom makes the decoder hand the mark on as U+FEFF. The decoder serves one call,
    // so Stateless keeps it from holding back an unfinished sequence for a next one.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom | QStringDecoder::Flag::Stateless);
    return decoder(bytes);
}

// Skips both halves of a proper pair, so a surrogate met outside one has no partner. D83D DE00
// passes, while DE00 D83D fails at its first unit.
bool isWellFormedUtf16(QStringView text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        else if (c.isSurrogate())
            return false;
    }
    return true;
}

std::optional<ByteOrder> utf16BomOrder(QByteArrayView bytes)
{
    if (bytes.startsWith("\xFF\xFE"))
        return ByteOrder::LittleEndian;
    if (bytes.startsWith("\xFE\xFF"))
        return ByteOrder::BigEndian;
    return std::nullopt;
}

std::optional<QByteArray> utf16ToUtf8(QByteArrayView bytes, ByteOrder order)
{
    if (bytes.size() % 2 != 0)
        return std::nullopt;
    // The place of the high byte within each pair, which makes 1 - high the place of the low byte.
    // In little-endian order U+20AC is AC 20: high is 1, and 0x20 << 8 | 0xAC gives 0x20AC.
    const int high = order == ByteOrder::LittleEndian ? 1 : 0;
    QString text(bytes.size() / 2, Qt::Uninitialized);
    char16_t *out = reinterpret_cast<char16_t *>(text.data());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // The cast to unsigned char stops a byte from 0x80 up being sign-extended and spilling
        // ones into the other half of the unit.
        const auto byte = [&](int which) { return char16_t(static_cast<unsigned char>(bytes[2 * i + which])); };
        out[i] = char16_t(byte(high) << 8 | byte(1 - high));
    }
    if (!isWellFormedUtf16(text))
        return std::nullopt;
    return text.toUtf8();
}

QByteArray utf8ToUtf16WithBom(QByteArrayView utf8, ByteOrder order)
{
    const QString text = decodeUtf8(utf8);
    const int high = order == ByteOrder::LittleEndian ? 1 : 0;
    // Two bytes for each unit and one unit more for the mark, which takes place 0 and moves the
    // text up by one. "A" in little-endian order becomes FF FE 41 00.
    QByteArray bytes(2 * (text.size() + 1), Qt::Uninitialized);
    const auto put = [&](qsizetype at, char16_t unit) {
        bytes[2 * at + high] = char(unit >> 8);
        bytes[2 * at + 1 - high] = char(unit & 0xFF);
    };
    put(0, 0xFEFF);
    for (qsizetype i = 0; i < text.size(); ++i)
        put(i + 1, text[i].unicode());
    return bytes;
}

QString decodeWindows1252(QByteArrayView bytes)
{
    const auto &table = windows1252().toUnicode;
    QString text(bytes.size(), Qt::Uninitialized);
    char16_t *out = reinterpret_cast<char16_t *>(text.data());
    // One byte gives one unit, so the text is as long as the input. The index must be unsigned, as
    // char may be negative from 0x80 up.
    for (qsizetype i = 0; i < bytes.size(); ++i)
        out[i] = table[static_cast<unsigned char>(bytes[i])];
    return text;
}

// Encodes into a local array and moves it to out only at the end, so out keeps its old content
// when a character has no byte. Characters beyond U+FFFF fail as well, since their surrogates are
// not in the table.
bool encodeWindows1252(QStringView text, QByteArray *out)
{
    const auto &table = windows1252().fromUnicode;
    QByteArray bytes(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i].unicode();
        // ASCII is the same in both codes, which spares most text the hash lookup.
        if (unit < 0x80) {
            bytes[i] = char(unit);
            continue;
        }
        const auto found = table.constFind(unit);
        if (found == table.constEnd())
            return false;
        bytes[i] = found.value();
    }
    *out = std::move(bytes);
    return true;
}

// Sixty-four bytes a round where the processor has SSE2, eight otherwise.
bool isAsciiWithoutNul(QByteArrayView bytes)
{
    const char *data = bytes.data();
    const qsizetype size = bytes.size();
    qsizetype i = 0;
#if defined(__SSE2__)
    const __m128i nul = _mm_setzero_si128();
    for (; i + 64 <= size; i += 64) {
        const auto load = [data, i](int at) {
            return _mm_loadu_si128(reinterpret_cast<const __m128i *>(data + i + at));
        };
        const __m128i a = load(0), b = load(16), c = load(32), d = load(48);
        // Or-ing the four blocks keeps a top bit set in any of them, so one movemask, which
        // gathers the top bit of each byte, answers for all 64 bytes. The comparison with nul adds
        // its own top bits by turning zero bytes into 0xFF.
        const __m128i high = _mm_or_si128(_mm_or_si128(a, b), _mm_or_si128(c, d));
        // The smallest byte of each place is 0 where any of the four has NUL.
        const __m128i least = _mm_min_epu8(_mm_min_epu8(a, b), _mm_min_epu8(c, d));
        if (_mm_movemask_epi8(_mm_or_si128(high, _mm_cmpeq_epi8(least, nul))) != 0)
            return false;
    }
#endif
    constexpr quint64 ones = 0x0101010101010101ULL;
    constexpr quint64 highBits = 0x8080808080808080ULL;
    // Findings pile up in high and zero without an early exit and are judged once, at the end.
    quint64 high = 0;
    quint64 zero = 0;
    for (; i + 8 <= size; i += 8) {
        quint64 word;
        std::memcpy(&word, data + i, 8);
        high |= word;
        // A borrow out of a NUL byte can also mark a 0x01 next to it, but only when there is a
        // NUL, so the overall answer stays right.
        zero |= (word - ones) & ~word;  // the high bit of a NUL byte's place is set
    }
    // The last bytes, fewer than eight, go into the lowest place of the same two words.
    for (; i < size; ++i) {
        high |= quint64(static_cast<unsigned char>(data[i]));
        zero |= data[i] == 0 ? 0x80 : 0;
    }
    return ((high | zero) & highBits) == 0;
}
