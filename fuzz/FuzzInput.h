#pragma once

// Reading a fuzzer's bytes as texts and numbers. A text is one length byte
// and that many bytes; each byte is a character: ASCII as it stands, the
// bytes 0x80 to 0xBF one of the characters that trouble text handling, and
// a byte from 0xC0 on starts a raw UTF-16 unit given by the next two bytes.

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

class FuzzInput {
public:
    FuzzInput(const uint8_t *data, size_t size) : m_data(data), m_size(size) {}

    bool atEnd() const { return m_pos >= m_size; }
    uint8_t byte();
    uint32_t number();  // four bytes, little endian
    QByteArray bytes(size_t count);
    QString text();

private:
    const uint8_t *m_data;
    size_t m_size;
    size_t m_pos = 0;
};
