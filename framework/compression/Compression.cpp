/*
 * Packs byte arrays into gzip streams and unpacks them through zlib, feeding the input in pieces
 * that fit zlib's counters. Both directions collect output the same way: grow the vector, let zlib
 * write into the new tail, then cut off what it left unused. The text overload of Compress and
 * DecompressToString only convert around the byte versions. Decompress also holds a size cap over
 * the whole result and walks through concatenated gzip members until the input is used up.
 */
#include "framework/compression/Compression.h"

#include <algorithm>
#include <limits>
#include <new>

#include <zlib.h>

namespace Tolv::Framework::Utils {

namespace {

constexpr int GZIP_WINDOW_BITS = 15 + 16; // 32 KiB window, gzip wrapper
constexpr std::size_t CHUNK = 64 * 1024;
// avail_in is a uInt, narrower than size_t on 64-bit systems, so longer input has to be handed
// over in several pieces.
constexpr std::size_t MAX_ZLIB_CHUNK = std::numeric_limits<uInt>::max();

// zlib can leave msg null on a failure; the generic text for the code stands in then.
std::string ZlibMessage(const z_stream& stream, int code) {
    if (stream.msg) {
        return stream.msg;
    }
    return zError(code);
}

} // namespace

std::vector<std::uint8_t> Compression::Compress(std::span<const std::uint8_t> data) {
    z_stream stream{};
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, GZIP_WINDOW_BITS, 8,
                     Z_DEFAULT_STRATEGY) != Z_OK) {
        throw CompressionError("gzip: cannot start the compressor");
    }

    std::vector<std::uint8_t> output;
    output.reserve(std::min<std::size_t>(
        deflateBound(&stream, static_cast<uLong>(std::min(data.size(), MAX_ZLIB_CHUNK))),
        data.size() + 64));
    std::size_t consumed = 0;
    int code = Z_OK;
    do {
        const std::size_t inputChunk = std::min(data.size() - consumed, MAX_ZLIB_CHUNK);
        // zlib takes a non-const pointer but does not write through it.
        stream.next_in = const_cast<Bytef*>(data.data() + consumed);
        stream.avail_in = static_cast<uInt>(inputChunk);
        // Z_FINISH goes with the last piece and makes zlib write the gzip trailer. For empty input
        // 0 + 0 == 0 holds at once, so the result is still a complete gzip stream.
        const int flush = consumed + inputChunk == data.size() ? Z_FINISH : Z_NO_FLUSH;
        // A full output chunk may mean that more is pending, so deflate runs again until it leaves
        // room; by then it has taken in the whole piece.
        do {
            const std::size_t used = output.size();
            output.resize(used + CHUNK);
            stream.next_out = output.data() + used;
            stream.avail_out = static_cast<uInt>(CHUNK);
            code = deflate(&stream, flush);
            output.resize(used + CHUNK - stream.avail_out);
            if (code == Z_STREAM_ERROR) {
                deflateEnd(&stream);
                throw CompressionError("gzip: compressor failed");
            }
        } while (stream.avail_out == 0);
        consumed += inputChunk - stream.avail_in;
    } while (code != Z_STREAM_END);
    deflateEnd(&stream);
    return output;
}

std::vector<std::uint8_t> Compression::Compress(std::string_view text) {
    return Compress(std::span<const std::uint8_t>(
        reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

std::vector<std::uint8_t> Compression::Decompress(std::span<const std::uint8_t> data,
                                                  std::size_t maxSize) {
    if (data.empty()) {
        throw CompressionError("gzip: the input is empty");
    }

    z_stream stream{};
    if (inflateInit2(&stream, GZIP_WINDOW_BITS) != Z_OK) {
        throw CompressionError("gzip: cannot start the decompressor");
    }
    // Frees the inflate state on return and on each throw below.
    struct End {
        z_stream* s;
        ~End() { inflateEnd(s); }
    } end{&stream};

    std::vector<std::uint8_t> output;
    std::size_t consumed = 0;
    while (true) {
        const std::size_t inputChunk = std::min(data.size() - consumed, MAX_ZLIB_CHUNK);
        stream.next_in = const_cast<Bytef*>(data.data() + consumed);
        stream.avail_in = static_cast<uInt>(inputChunk);

        // One byte beyond the cap tells a stream that just fits from one that is too long (a cap
        // of the largest size_t has no byte beyond it and is simply no cap).
        const std::size_t limit =
            maxSize == std::numeric_limits<std::size_t>::max() ? maxSize : maxSize + 1;
        // Never zero, since earlier rounds left at most maxSize bytes. With a cap of 100000 the
        // first round gets 65536 bytes and the second at most 100001 - 65536 = 34465.
        const std::size_t room = std::min(CHUNK, limit - output.size());
        const std::size_t used = output.size();
        output.resize(used + room);
        stream.next_out = output.data() + used;
        stream.avail_out = static_cast<uInt>(room);
        const int code = inflate(&stream, Z_NO_FLUSH);
        output.resize(used + room - stream.avail_out);
        consumed += inputChunk - stream.avail_in;

        // Checked before the code is looked at, so a stream that ends on the extra byte is refused
        // rather than returned.
        if (output.size() > maxSize) {
            throw CompressionError("gzip: decompressed data exceeds the limit of " +
                                   std::to_string(maxSize) + " bytes");
        }
        switch (code) {
        case Z_STREAM_END:
            if (consumed == data.size()) {
                return output;
            }
            // Another member follows: it must be a complete gzip stream of its own.
            if (inflateReset(&stream) != Z_OK) {
                throw CompressionError("gzip: cannot restart the decompressor");
            }
            break;
        case Z_OK:
            break;
        case Z_BUF_ERROR:
            if (consumed == data.size() && stream.avail_out != 0) {
                throw CompressionError("gzip: the data is truncated");
            }
            break;
        case Z_NEED_DICT:
            throw CompressionError("gzip: the data needs a preset dictionary");
        case Z_MEM_ERROR:
            throw std::bad_alloc();
        default:
            throw CompressionError("gzip: malformed data (" + ZlibMessage(stream, code) + ")");
        }
        // With output room left, inflate has nothing more to write, so not having met the stream
        // end means the input stopped early. A full chunk gets another round instead, since output
        // may still be pending.
        if (code == Z_OK && consumed == data.size() && stream.avail_out != 0) {
            throw CompressionError("gzip: the data is truncated");
        }
    }
}

std::string Compression::DecompressToString(std::span<const std::uint8_t> data,
                                            std::size_t maxSize) {
    const auto bytes = Decompress(data, maxSize);
    return std::string(bytes.begin(), bytes.end());
}

} // namespace Tolv::Framework::Utils
