/*
 * Decodes zlib streams held in memory and writes zlib streams without compressing. inflateZlib()
 * checks the header, lets an Inflater decode the blocks, then compares the checksum after them
 * with that of the output. The Inflater draws its input from one BitReader, which reads ahead up
 * to 64 bits, and turns codes into symbols with Huffman tables. Its output string doubles as the
 * history that matches copy from, so it is kept whole until the last block. Malformed or short
 * input and output beyond the limit end in std::runtime_error.
 */
#include "platform/web/Inflate.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <stdexcept>

namespace pc {

namespace {

// Canonical Huffman decoding: symbol counts per code length and symbols by code, plus a
// table of every code of up to kFastBits bits, indexed by the next input bits.
constexpr int kFastBits = 9;

struct Huffman {
    std::array<std::uint16_t, 16> count{};
    std::array<std::uint16_t, 320> symbol{};
    std::array<std::uint16_t, 1 << kFastBits> fast{};  // (length << 9) | symbol; 0: longer

    void build(const std::uint8_t* lengths, int n) {
        count.fill(0);
        fast.fill(0);
        for (int i = 0; i < n; ++i) ++count[lengths[i]];
        // Length 0 means the symbol is unused, so it must not take up codes or places in the
        // symbol list.
        count[0] = 0;
        std::array<std::uint16_t, 16> offset{};
        // offset[len] is where the symbols of that length start in `symbol`; within a length they
        // stay in rising order, as canonical codes require.
        for (int len = 1; len < 15; ++len) offset[len + 1] = offset[len] + count[len];
        for (int i = 0; i < n; ++i)
            if (lengths[i] != 0) symbol[offset[lengths[i]]++] = static_cast<std::uint16_t>(i);
        // Codes in canonical order; deflate sends them first bit first, so the table is
        // indexed by the code's bits reversed.
        std::array<std::uint32_t, 16> next{};
        std::uint32_t code = 0;
        // Lengths 2, 1, 3, 3 for symbols 0 to 3 give first codes 0 for length 1, binary 10 for
        // length 2 and 110 for length 3, so symbol 3 gets 111.
        for (int len = 1; len < 16; ++len) {
            code = (code + count[len - 1]) << 1;  // count[0] is 0
            next[len] = code;
        }
        for (int i = 0; i < n; ++i) {
            int len = lengths[i];
            // Longer codes leave their table entry at 0, which sends decode() to its bit by bit
            // search.
            if (len == 0 || len > kFastBits) {
                if (len != 0) next[len]++;
                continue;
            }
            std::uint32_t c = next[len]++, r = 0;
            for (int b = 0; b < len; ++b) r |= ((c >> b) & 1u) << (len - 1 - b);
            // Fills each index whose low `len` bits are the reversed code, whatever follows it.
            // Code 10 of length 2 reverses to 1 and fills 1, 5, 9 and so on, 128 entries in all.
            for (std::uint32_t fill = r; fill < (1u << kFastBits); fill += 1u << len)
                fast[fill] = static_cast<std::uint16_t>((len << 9) | i);
        }
    }
};

class BitReader {
  public:
    explicit BitReader(std::string_view in) : in_(in) {}
    std::uint32_t bits(int n) {
        if (n == 0) return 0;
        refill();
        if (count_ < n) throw std::runtime_error("deflate data ends early");
        auto v = static_cast<std::uint32_t>(buf_ & ((1ull << n) - 1));
        buf_ >>= n;
        count_ -= n;
        return v;
    }
    int bit() { return static_cast<int>(bits(1)); }
    // Drops the rest of the current byte and hands back the whole bytes read ahead.
    void alignToByte() {
        // After 3 bits of an 8 byte read-ahead, count_ is 61, so 7 whole bytes go back and pos_
        // becomes 1.
        pos_ -= static_cast<std::size_t>(count_ / 8);
        buf_ = 0;
        count_ = 0;
    }
    // A byte that is partly used counts as consumed.
    std::size_t bytePos() const { return pos_ - static_cast<std::size_t>(count_ / 8); }
    void skipBytes(std::size_t n) { pos_ += n; }
    std::string_view input() const { return in_; }

    int decode(const Huffman& h) {
        refill();
        std::uint16_t e = h.fast[buf_ & ((1u << kFastBits) - 1)];
        // Past the end of the input the missing bits look like zeros and may match an entry by
        // chance. A code longer than the bits left goes to the search below, which throws when
        // bits run out.
        if (e != 0 && (e >> 9) <= count_) {
            buf_ >>= e >> 9;
            count_ -= e >> 9;
            return e & 511;
        }
        // `first` is the first code of the current length and `index` its place in the symbol
        // list. With the lengths 2, 1, 3, 3, the bits 1, 1, 0 reach length 3 with code 6, first 6
        // and index 2, which gives symbol 2.
        int code = 0, first = 0, index = 0;
        for (int len = 1; len < 16; ++len) {
            code |= bit();
            int count = h.count[len];
            if (code - count < first) return h.symbol[index + (code - first)];
            index += count;
            first += count;
            first <<= 1;
            code <<= 1;
        }
        throw std::runtime_error("bad deflate code");
    }

  private:
    void refill() {
        // At 56 bits or fewer there is still room for a whole byte in the 64 bit buffer.
        while (count_ <= 56 && pos_ < in_.size()) {
            buf_ |= static_cast<std::uint64_t>(static_cast<unsigned char>(in_[pos_++])) << count_;
            count_ += 8;
        }
    }
    std::string_view in_;
    std::size_t pos_ = 0;
    std::uint64_t buf_ = 0;
    int count_ = 0;
};

constexpr std::array<std::uint16_t, 29> kLengthBase{3,  4,  5,  6,   7,   8,   9,   10,  11, 13,
                                                    15, 17, 19, 23,  27,  31,  35,  43,  51, 59,
                                                    67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<std::uint8_t, 29> kLengthExtra{0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                                    2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<std::uint16_t, 30> kDistBase{
    1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
    193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<std::uint8_t, 30> kDistExtra{0, 0, 0,  0,  1,  1,  2,  2,  3,  3,
                                                  4, 4, 5,  5,  6,  6,  7,  7,  8,  8,
                                                  9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

class Inflater {
  public:
    Inflater(std::string_view in, std::size_t limit) : r_(in), limit_(limit) {
        // Below 256 MiB the whole limit is allocated at once and room() never has to grow it;
        // above that the output grows as needed.
        if (limit < (std::size_t{1} << 28)) out_.resize(limit);  // a PNG knows its size
    }

    std::string run() {
        bool last = false;
        while (!last) {
            last = r_.bit() != 0;
            switch (r_.bits(2)) {
                case 0:
                    stored();
                    break;
                case 1:
                    fixedBlock();
                    break;
                case 2:
                    dynamicBlock();
                    break;
                default:
                    throw std::runtime_error("bad deflate block type");
            }
        }
        // The buffer is usually longer than what was written, so it is cut to size. It is then
        // moved out, so run() serves once per Inflater.
        out_.resize(size_);
        return std::move(out_);
    }
    std::size_t consumed() const { return r_.bytePos(); }

  private:
    // Room for `extra` more bytes of output, within the limit.
    char* room(std::size_t extra) {
        // Subtracting cannot wrap, since size_ never passes limit_. The caller adds to size_
        // itself after writing.
        if (extra > limit_ - size_) throw std::runtime_error("inflated data too large");
        if (size_ + extra > out_.size())
            out_.resize(std::min(limit_, std::max(out_.size() * 2, size_ + extra + 65536)));
        return out_.data() + size_;
    }

    void stored() {
        // Stored data starts on a byte boundary. Aligning also empties the bit buffer, so
        // skipBytes() can move the position directly.
        r_.alignToByte();
        std::string_view in = r_.input();
        std::size_t at = r_.bytePos();
        if (at + 4 > in.size()) throw std::runtime_error("deflate data ends early");
        auto byte = [&](std::size_t i) {
            return static_cast<unsigned>(static_cast<unsigned char>(in[i]));
        };
        unsigned len = byte(at) | (byte(at + 1) << 8);
        unsigned nlen = byte(at + 2) | (byte(at + 3) << 8);
        // The length is followed by its complement: 5 must come with 0xfffa.
        if ((len ^ 0xffffu) != nlen) throw std::runtime_error("bad stored block length");
        at += 4;
        if (at + len > in.size()) throw std::runtime_error("deflate data ends early");
        if (len > 0) std::memcpy(room(len), in.data() + at, len);
        size_ += len;
        r_.skipBytes(4 + len);
    }

    void codes(const Huffman& lit, const Huffman& dist) {
        for (;;) {
            int sym = r_.decode(lit);
            if (sym < 256) {
                *room(1) = static_cast<char>(sym);
                ++size_;
            } else if (sym == 256) {
                return;
            } else {
                sym -= 257;
                // The fixed code has symbols 286 and 287, which stand for no length.
                if (sym >= 29) throw std::runtime_error("bad deflate length");
                // Symbol 266 is entry 9: base 13 and one extra bit, so a length of 13 or 14.
                std::size_t len = kLengthBase[sym] + r_.bits(kLengthExtra[sym]);
                int d = r_.decode(dist);
                if (d >= 30) throw std::runtime_error("bad deflate distance");
                std::size_t back = kDistBase[d] + r_.bits(kDistExtra[d]);
                // A match may not reach back before the first byte of output.
                if (back > size_) throw std::runtime_error("deflate distance too far");
                // room() may move the buffer, so `from` is worked out only afterwards.
                char* to = room(len);
                const char* from = to - back;
                // A match may overlap its own output: back 2 and length 5 after "ab" must give
                // "ababa". Copying forward byte by byte reads what was just written, which memcpy
                // does not allow.
                if (back >= len)
                    std::memcpy(to, from, len);
                else if (back == 1)
                    std::memset(to, *from, len);
                else
                    for (std::size_t i = 0; i < len; ++i) to[i] = from[i];  // overlapping runs
                size_ += len;
            }
        }
    }

    void fixedBlock() {
        if (!fixedBuilt_) {
            std::array<std::uint8_t, 288> l{};
            for (int i = 0; i < 144; ++i) l[i] = 8;
            for (int i = 144; i < 256; ++i) l[i] = 9;
            for (int i = 256; i < 280; ++i) l[i] = 7;
            for (int i = 280; i < 288; ++i) l[i] = 8;
            fixedLit_.build(l.data(), 288);
            std::array<std::uint8_t, 30> d{};
            d.fill(5);
            // Only 30 of the 32 five-bit codes are given out; decode() finds no symbol for the
            // other two and throws.
            fixedDist_.build(d.data(), 30);
            fixedBuilt_ = true;
        }
        codes(fixedLit_, fixedDist_);
    }

    void dynamicBlock() {
        int nlen = static_cast<int>(r_.bits(5)) + 257;
        int ndist = static_cast<int>(r_.bits(5)) + 1;
        int ncode = static_cast<int>(r_.bits(4)) + 4;
        if (nlen > 286 || ndist > 30) throw std::runtime_error("bad deflate code counts");
        static constexpr std::array<int, 19> order{16, 17, 18, 0, 8,  7, 9,  6, 10, 5,
                                                   11, 4,  12, 3, 13, 2, 14, 1, 15};
        std::array<std::uint8_t, 19> codeLengths{};
        // Lengths not sent stay 0, so those symbols are unused.
        for (int i = 0; i < ncode; ++i)
            codeLengths[order[i]] = static_cast<std::uint8_t>(r_.bits(3));
        Huffman lencode;
        lencode.build(codeLengths.data(), 19);
        // Literal and distance lengths form one sequence, so a repeat may run from the first set
        // into the second. At most 286 + 30 = 316 entries are filled.
        std::array<std::uint8_t, 320> lengths{};
        for (int i = 0; i < nlen + ndist;) {
            int sym = r_.decode(lencode);
            if (sym < 16) {
                lengths[i++] = static_cast<std::uint8_t>(sym);
                continue;
            }
            std::uint8_t value = 0;
            int repeat = 0;
            // 16 repeats the previous length 3 to 6 times, 17 writes 3 to 10 zeros and 18 writes
            // 11 to 138.
            if (sym == 16) {
                if (i == 0) throw std::runtime_error("bad deflate length repeat");
                value = lengths[i - 1];
                repeat = 3 + static_cast<int>(r_.bits(2));
            } else if (sym == 17) {
                repeat = 3 + static_cast<int>(r_.bits(3));
            } else {
                repeat = 11 + static_cast<int>(r_.bits(7));
            }
            if (i + repeat > nlen + ndist) throw std::runtime_error("bad deflate length repeat");
            while (repeat-- > 0) lengths[i++] = value;
        }
        // Symbol 256 is what ends codes(), so a block must have a code for it.
        if (lengths[256] == 0) throw std::runtime_error("deflate block without an end code");
        Huffman lit, dist;
        lit.build(lengths.data(), nlen);
        dist.build(lengths.data() + nlen, ndist);
        codes(lit, dist);
    }

    BitReader r_;
    std::size_t limit_;
    std::string out_;
    std::size_t size_ = 0;  // bytes of out_ written
    Huffman fixedLit_, fixedDist_;
    bool fixedBuilt_ = false;
};

}  // namespace

std::uint32_t adler32(std::string_view data) {
    std::uint32_t a = 1, b = 0;
    std::size_t i = 0;
    while (i < data.size()) {
        // 5552 is the most bytes for which b still fits in 32 bits, starting from reduced sums.
        std::size_t end = std::min(data.size(), i + 5552);  // no overflow before the modulo
        for (; i < end; ++i) {
            a += static_cast<unsigned char>(data[i]);
            b += a;
        }
        a %= 65521;
        b %= 65521;
    }
    return (b << 16) | a;
}

std::string inflateZlib(std::string_view data, std::size_t limit) {
    // Two header bytes and four checksum bytes are the least there can be.
    if (data.size() < 6) throw std::runtime_error("zlib stream too short");
    auto cmf = static_cast<unsigned char>(data[0]), flg = static_cast<unsigned char>(data[1]);
    // The low four bits must name deflate, the two bytes read as one number must divide by 31
    // (0x7801 is 31 * 991), and a preset dictionary is refused.
    if ((cmf & 15) != 8 || ((cmf << 8) | flg) % 31 != 0 || (flg & 32) != 0)
        throw std::runtime_error("bad zlib header");
    Inflater inflater(data.substr(2), limit);
    std::string out = inflater.run();
    std::size_t end = 2 + inflater.consumed();
    if (end + 4 > data.size()) throw std::runtime_error("zlib stream ends early");
    std::uint32_t want = 0;
    // The checksum is stored high byte first, unlike the lengths of stored blocks. Bytes after it
    // are ignored.
    for (int i = 0; i < 4; ++i) want = (want << 8) | static_cast<unsigned char>(data[end + i]);
    if (want != adler32(out)) throw std::runtime_error("zlib checksum mismatch");
    return out;
}

std::string storeZlib(std::string_view data) {
    std::string out("\x78\x01", 2);
    std::size_t at = 0;
    // The body runs at least once, so empty data still gets its final block.
    do {
        // A stored length has 16 bits, so 70000 bytes become blocks of 65535 and 4465.
        std::size_t n = std::min<std::size_t>(65535, data.size() - at);
        bool last = at + n == data.size();
        // Bit 0 marks the last block; the type bits above it are 0 for stored, and the rest pads
        // the byte.
        out.push_back(last ? 1 : 0);
        out.push_back(static_cast<char>(n & 255));
        out.push_back(static_cast<char>(n >> 8));
        out.push_back(static_cast<char>(~n & 255));
        out.push_back(static_cast<char>((~n >> 8) & 255));
        out.append(data.substr(at, n));
        at += n;
    } while (at < data.size());
    std::uint32_t a = adler32(data);
    for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<char>((a >> s) & 255));
    return out;
}

}  // namespace pc
