#include "framework/BoundedTree.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <exception>
#include <set>
#include <string>
#include <vector>

namespace Corvane {

namespace {

using nlohmann::json;

// Text that is not UTF-8: the tree would carry it on into every dump of the record.
bool IsUtf8(const std::string& text) {
    try {
        (void)json(text).dump();
        return true;
    } catch (const json::type_error&) {
        return false;
    }
}

// Walks the record once without building it: refuses a nesting deeper than allowed (the
// decoder would recurse into it), a count that the bytes cannot hold (the decoder would throw
// or reserve for it), a key twice in an object and text that is not UTF-8.
class LimitCheck {
public:
    LimitCheck(std::size_t size, int maxDepth) : size_(size), maxDepth_(maxDepth) {}

    bool null() { return true; }
    bool boolean(bool) { return true; }
    bool number_integer(json::number_integer_t) { return true; }
    bool number_unsigned(json::number_unsigned_t) { return true; }
    bool number_float(json::number_float_t, const json::string_t&) { return true; }
    bool string(json::string_t& s) {
        if (IsUtf8(s)) return true;
        problem = "a text that is not UTF-8";
        return false;
    }
    bool binary(json::binary_t&) { return true; }
    // A key twice in one object: the tree would keep one of them, silently.
    bool key(json::string_t& k) {
        if (!IsUtf8(k)) {
            problem = "a key that is not UTF-8";
            return false;
        }
        if (keys_.back().insert(k).second) return true;
        problem = "the key '" + k.substr(0, 40) + "' twice in one object";
        return false;
    }
    bool start_object(std::size_t count) {
        keys_.emplace_back();
        return Open(count);
    }
    bool end_object() {
        keys_.pop_back();
        return Close();
    }
    bool start_array(std::size_t count) { return Open(count); }
    bool end_array() { return Close(); }
    bool parse_error(std::size_t at, const std::string&, const nlohmann::detail::exception&) {
        problem = "malformed at byte " + std::to_string(at);
        return false;
    }

    std::string problem;

private:
    bool Open(std::size_t count) {
        if (++depth_ > maxDepth_) {
            problem = "nested deeper than " + std::to_string(maxDepth_) + " levels";
            return false;
        }
        // Every element takes a byte at least; an unknown count (-1) grows as it is read.
        if (count != static_cast<std::size_t>(-1) && count > size_) {
            problem = std::to_string(count) + " elements announced in " + std::to_string(size_) + " bytes";
            return false;
        }
        return true;
    }
    bool Close() {
        --depth_;
        return true;
    }

    std::size_t size_;
    int maxDepth_;
    int depth_ = 0;
    std::vector<std::set<std::string>> keys_;  // of each object open
};

// Walks CBOR item headers without recursion, so that what nlohmann's reader recurses on (arrays,
// maps, tags, and the chunks of a string of unknown length, which may not nest) is bounded
// before it runs. Empty when the bytes are well formed within the depth.
std::string CheckCborShape(const std::vector<std::uint8_t>& bytes, int maxDepth) {
    struct Open {
        std::uint64_t left;  // items still to come; kUnknown until a break
        int chunksOf;        // a string of unknown length: the major type of its chunks; else -1
    };
    constexpr std::uint64_t kUnknown = ~std::uint64_t{0};
    std::vector<Open> open;
    std::size_t at = 0;
    const auto argument = [&](int info, std::uint64_t& value) {
        if (info < 24) {
            value = static_cast<std::uint64_t>(info);
            return true;
        }
        if (info > 27) return false;
        const std::size_t size = std::size_t{1} << (info - 24);
        if (bytes.size() - at < size) return false;
        value = 0;
        for (std::size_t i = 0; i < size; ++i) value = (value << 8) | bytes[at++];
        return true;
    };
    do {
        if (at >= bytes.size()) return "malformed at byte " + std::to_string(at + 1);
        const int major = bytes[at] >> 5;
        const int info = bytes[at] & 31;
        ++at;
        if (major == 7 && info == 31) {  // a break ends the innermost item of unknown length
            if (open.empty() || open.back().left != kUnknown) return "malformed at byte " + std::to_string(at);
            open.pop_back();
        } else {
            if (!open.empty() && open.back().chunksOf >= 0 && (major != open.back().chunksOf || info == 31))
                return "malformed at byte " + std::to_string(at);  // a chunk is a string of its own type
            std::uint64_t value = 0;
            if (info == 31) {
                if (major < 2 || major > 5) return "malformed at byte " + std::to_string(at);
                value = kUnknown;
            } else if (!argument(info, value) || (major == 7 && info >= 28)) {
                return "malformed at byte " + std::to_string(at);
            }
            // A negative integer is -1 - argument: past 2^63 - 1 the decoder wraps it into a
            // positive number.
            if (major == 1 && value > static_cast<std::uint64_t>(INT64_MAX))
                return "an integer below -2^63 at byte " + std::to_string(at);
            if (!open.empty() && open.back().left != kUnknown) --open.back().left;
            if ((major == 2 || major == 3) && value != kUnknown) {
                if (bytes.size() - at < value) return "malformed at byte " + std::to_string(at);
                at += static_cast<std::size_t>(value);
            } else if (major >= 2 && major <= 6) {
                if (major != 6 && value != kUnknown && value > bytes.size()) {  // a tag's is its number
                    return std::to_string(value) + " elements announced in " + std::to_string(bytes.size()) + " bytes";
                }
                const std::uint64_t items = major == 5 && value != kUnknown ? 2 * value : major == 6 ? 1 : value;
                open.push_back({items, (major == 2 || major == 3) ? major : -1});
                if (static_cast<int>(open.size()) > maxDepth) return "nested deeper than " + std::to_string(maxDepth) + " levels";
            }
        }
        while (!open.empty() && open.back().left == 0) open.pop_back();
    } while (!open.empty());
    if (at != bytes.size()) return "malformed at byte " + std::to_string(at + 1);
    return {};
}

template <class Input, class Check, class Build>
std::optional<json> Read(const Input& input, TreeLimits limits, std::string& error, Check check, Build build) {
    if (input.size() > limits.maxBytes) {
        error = std::to_string(input.size()) + " bytes, more than " + std::to_string(limits.maxBytes);
        return std::nullopt;
    }
    try {
        LimitCheck sax(input.size(), limits.maxDepth);
        if (!check(sax)) {
            error = sax.problem.empty() ? "malformed" : sax.problem;
            return std::nullopt;
        }
        json tree = build();
        if (tree.is_discarded()) {
            error = "malformed";
            return std::nullopt;
        }
        return tree;
    } catch (const std::exception& e) {
        // The checks above should leave the decoder nothing to throw; should it still, the
        // record is unreadable, not the game stopped.
        error = std::string("undecodable: ") + e.what();
        return std::nullopt;
    }
}

}  // namespace

std::optional<json> ReadBoundedCbor(const std::vector<std::uint8_t>& bytes, TreeLimits limits, std::string& error) {
    return Read(
        bytes, limits, error,
        [&](LimitCheck& sax) {
            sax.problem = CheckCborShape(bytes, limits.maxDepth);
            return sax.problem.empty() && json::sax_parse(bytes, &sax, json::input_format_t::cbor, true);
        },
        [&] { return json::from_cbor(bytes, true, false); });
}

std::optional<json> ReadBoundedJson(std::string_view text, TreeLimits limits, std::string& error) {
    return Read(
        text, limits, error,
        [&](LimitCheck& sax) { return json::sax_parse(text, &sax, json::input_format_t::json, true); },
        [&] { return json::parse(text, nullptr, false); });
}

}  // namespace Corvane
