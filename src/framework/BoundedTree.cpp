#include "framework/BoundedTree.h"

#include <nlohmann/json.hpp>

#include <exception>
#include <set>
#include <string>
#include <vector>

namespace Corvane {

namespace {

using nlohmann::json;

// Walks the record once without building it: refuses a nesting deeper than allowed (the
// decoder would recurse into it), a count that the bytes cannot hold (the decoder would throw
// or reserve for it) and a key twice in an object.
class LimitCheck {
public:
    LimitCheck(std::size_t size, int maxDepth) : size_(size), maxDepth_(maxDepth) {}

    bool null() { return true; }
    bool boolean(bool) { return true; }
    bool number_integer(json::number_integer_t) { return true; }
    bool number_unsigned(json::number_unsigned_t) { return true; }
    bool number_float(json::number_float_t, const json::string_t&) { return true; }
    bool string(json::string_t&) { return true; }
    bool binary(json::binary_t&) { return true; }
    // A key twice in one object: the tree would keep one of them, silently.
    bool key(json::string_t& k) {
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
        [&](LimitCheck& sax) { return json::sax_parse(bytes, &sax, json::input_format_t::cbor, true); },
        [&] { return json::from_cbor(bytes, true, false); });
}

std::optional<json> ReadBoundedJson(std::string_view text, TreeLimits limits, std::string& error) {
    return Read(
        text, limits, error,
        [&](LimitCheck& sax) { return json::sax_parse(text, &sax, json::input_format_t::json, true); },
        [&] { return json::parse(text, nullptr, false); });
}

}  // namespace Corvane
