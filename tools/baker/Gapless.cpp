/*
 * Walks an MP3 frame by frame to count its frames, works out how much padding follows the sound,
 * and inserts an extra header frame that states this. The walk starts after a leading ID3v2 tag
 * and must end at the end of the file or at a closing 128-byte tag. The file is rewritten only
 * after all checks have passed, so a rejected one stays unchanged.
 */
#include "baker/Gapless.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace baker {
namespace {

/// What the encoder puts before the first sample of sound.
constexpr std::size_t kEncoderDelay = 576;
constexpr std::size_t kSamplesPerFrame = 1152;
// The zeros at both ends, like the last sample rate below, mark indexes that readHeader refuses,
// which also keeps size() from dividing by zero.
constexpr std::array<int, 16> kKbps{0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0};
constexpr std::array<int, 4> kSampleRates{44100, 48000, 32000, 0};

struct FrameHeader {
    int kbps;
    int sampleRate;
    bool padded;
    bool mono;

    std::size_t size() const {
        // 1152 samples at 8 bits a byte give the factor 144. At 128 kbps and 44100 Hz this is 417
        // bytes, or 418 when padded.
        return static_cast<std::size_t>(144 * 1000 * kbps / sampleRate) + (padded ? 1 : 0);
    }
};

/// Only MPEG-1 layer III headers are understood, which is what a 32 to 48 kHz encoding gives.
std::optional<FrameHeader> readHeader(const std::string& bytes, std::size_t at) {
    if (at + 4 > bytes.size())
        return std::nullopt;
    const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(bytes[at + i]); };
    // The mask drops the lowest bit, which only tells whether a checksum follows, so both 0xFA and
    // 0xFB pass.
    if (byte(0) != 0xFF || (byte(1) & 0xFE) != 0xFA)
        return std::nullopt;
    const int kbps = kKbps[byte(2) >> 4];
    const int sampleRate = kSampleRates[(byte(2) >> 2) & 3];
    if (kbps == 0 || sampleRate == 0)
        return std::nullopt;
    return FrameHeader{kbps, sampleRate, (byte(2) & 2) != 0, (byte(3) >> 6) == 3};
}

std::size_t afterId3(const std::string& bytes) {
    if (bytes.size() < 10 || !bytes.starts_with("ID3"))
        return 0;
    std::size_t size = 0;
    // The size is stored with 7 bits to a byte: 0, 0, 2, 1 means 2 * 128 + 1 = 257. It leaves out
    // the tag's own 10-byte header.
    for (std::size_t i = 6; i < 10; ++i)
        size = size << 7 | (static_cast<std::uint8_t>(bytes[i]) & 0x7F);
    return 10 + size;
}

void putBigEndian(std::string& frame, std::size_t at, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        frame[at + static_cast<std::size_t>(i)] = static_cast<char>(value >> (8 * (bytes - 1 - i)));
}

std::uint16_t crc16(std::string_view bytes) {
    std::uint16_t crc = 0;
    for (const char byte : bytes) {
        crc ^= static_cast<std::uint8_t>(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) != 0 ? static_cast<std::uint16_t>((crc >> 1) ^ 0xA001) : crc >> 1;
    }
    return crc;
}

/// A frame of no sound that carries the stream's length, its seek table, and the delay and padding.
std::string infoFrame(const std::string& firstHeader, const FrameHeader& header, std::size_t frames,
                      std::size_t audioBytes, std::size_t delay, std::size_t padding) {
    // The copied header may have its padding bit set; it is cleared here for the size and below in
    // the byte itself, so that the two agree.
    auto unpadded = header;
    unpadded.padded = false;
    std::string frame(unpadded.size(), '\0');
    frame.replace(0, 4, firstHeader);
    frame[2] = static_cast<char>(frame[2] & ~2);

    const auto totalBytes = static_cast<std::uint32_t>(frame.size() + audioBytes);
    // The tag sits after the 4 header bytes and the side information, which takes 17 bytes in mono
    // and 32 otherwise.
    std::size_t at = 4 + (header.mono ? 17 : 32);
    frame.replace(at, 4, "Info");
    putBigEndian(frame, at + 4, 0x0F, 4); // frames, bytes, seek table and quality follow
    putBigEndian(frame, at + 8, static_cast<std::uint32_t>(frames), 4);
    putBigEndian(frame, at + 12, totalBytes, 4);
    // With a constant bit rate, time and position run in step, so the table is a straight line:
    // entry 50 is 128.
    for (std::uint32_t i = 0; i < 100; ++i)
        frame[at + 16 + i] = static_cast<char>(i * 256 / 100);
    putBigEndian(frame, at + 116, 100, 4);

    at += 120;
    const std::size_t tagStart = at;
    frame.replace(at, 9, "LAME3.100");
    frame[at + 9] = 0x01; // constant bit rate
    frame[at + 20] = static_cast<char>(std::min(header.kbps, 255));
    // Two 12-bit fields share three bytes: a delay of 576 and a padding of 1000 become 0x2403E8.
    putBigEndian(frame, at + 21, static_cast<std::uint32_t>(delay << 12 | padding), 3);
    putBigEndian(frame, at + 28, totalBytes, 4);
    // The checksum covers all bytes of the frame before it, so it has to be written last.
    putBigEndian(frame, at + 34, crc16(std::string_view(frame).substr(0, tagStart + 34)), 2);
    return frame;
}

} // namespace

void markGapless(const fs::path& mp3, std::size_t samples) {
    auto bytes = readFile(mp3);
    const auto start = afterId3(bytes);
    const auto first = readHeader(bytes, start);
    if (!first)
        throw FileError(mp3, "is not an MPEG-1 layer III stream");

    std::size_t frames = 0;
    std::size_t at = start;
    // Frame sizes differ with the padding bit, so each header is read anew. A last frame that is
    // cut short leaves `at` beyond the end, which the check below rejects.
    for (auto header = first; header; header = readHeader(bytes, at)) {
        at += header->size();
        ++frames;
    }
    const bool endsWithTag = at + 128 == bytes.size() && bytes.compare(at, 3, "TAG") == 0;
    if (at != bytes.size() && !endsWithTag)
        throw FileError(mp3, "has something other than audio frames after byte " + std::to_string(at));
    // The first test keeps the unsigned subtraction below from wrapping. The second ensures room
    // for the header frame: in stereo it needs 4 + 32 + 120 + 36 = 192 bytes, just what 64 kbps
    // gives at 48 kHz.
    if (frames * kSamplesPerFrame < kEncoderDelay + samples || first->kbps < 64)
        throw FileError(mp3, "is shorter or thinner than the sound it was made from");

    // For example, 40 frames hold 46080 samples; less 576 and 44100 of sound, 1404 are padding.
    const auto padding = frames * kSamplesPerFrame - kEncoderDelay - samples;
    const auto frame = infoFrame(bytes.substr(start, 4), *first, frames, at - start, kEncoderDelay, padding);
    bytes.insert(start, frame);
    writeFile(mp3, bytes);
}

} // namespace baker
