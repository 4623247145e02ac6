/*
 * Hands out a fuzzer's bytes front to back through one shared position, so the order of calls
 * decides what each byte means. Running out is no failure: single bytes read as zero, and longer
 * reads come out short.
 */
#include "FuzzInput.h"

namespace {

// Byte order marks, lone surrogates, characters whose case folding changes
// their length, blanks that are not ASCII, line and paragraph separators.
constexpr char16_t Troublemakers[64] = {
    0xFEFF, 0xD834, 0xDD1E, 0xFFFE, 0xFFFD, 0x00E9, 0x00DF, 0x1E9E, 0x0130, 0x0131, 0x00A0, 0x0085,
    0x2028, 0x2029, 0x00C4, 0x00E4, 0x6771, 0x0080, 0x0081, 0x008D, 0x20AC, 0x00FF, 0x00FE, 0x3000,
    0xFB00, 0x01C5, 0x03A3, 0x03C2, 0x212A, 0x0000, 0x000D, 0x000A, '%',    's',    '=',    '[',
    ']',    ';',    '"',    '\'',   ' ',    '\t',   '\v',   '\f',   'K',    'k',    'S',    's',
    '$',    'x',    '0',    '9',    '-',    '+',    '/',    '\\',   '.',    'N',    'a',    'E',
    'D',    'T',    'W',    'M',
};

} // namespace

uint8_t FuzzInput::byte()
{
    return m_pos < m_size ? m_data[m_pos++] : 0;
}

uint32_t FuzzInput::number()
{
    uint32_t value = 0;
    for (int i = 0; i < 4; ++i)
        value |= uint32_t(byte()) << (8 * i);
    return value;
}

QByteArray FuzzInput::bytes(size_t count)
{
    // Testing the position first keeps the unsigned subtraction from wrapping round to a huge
    // count.
    const size_t available = m_pos < m_size ? m_size - m_pos : 0;
    const size_t taken = count < available ? count : available;
    QByteArray result(reinterpret_cast<const char *>(m_data + m_pos), qsizetype(taken));
    m_pos += taken;
    return result;
}

QString FuzzInput::text()
{
    // Counts characters, not bytes: 02 C0 20 AC 41 gives U+20AC and "A".
    const size_t length = byte();
    QString result;
    for (size_t i = 0; i < length && !atEnd(); ++i) {
        const uint8_t b = byte();
        if (b < 0x80) {
            result += QChar(b);
        } else if (b < 0xC0) {
            // 0x80 to 0xBF map to 0 to 63, exactly the table's indices.
            result += QChar(Troublemakers[b - 0x80]);
        } else {
            // Read in its own statement, because the operands of | have no fixed order of
            // evaluation and two reads there could swap the halves.
            const uint8_t high = byte();
            result += QChar(char16_t(high << 8 | byte()));
        }
    }
    return result;
}
