#include "data/MapData.h"

#include <charconv>
#include <cstring>
#include <filesystem>
#include <pugixml.hpp>

#include "data/BubbleKinds.h"
#include "platform/Debug.h"
#include "platform/Resources.h"

namespace {

// Every piece of character data under the element, in document order.
void AppendText(const pugi::xml_node& node, std::string& out) {
    // A comment or CDATA section splits text into several nodes; joining them lets "1<!-- x -->50"
    // read as "150".
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata)
            out += child.value();
        else if (child.type() == pugi::node_element)
            AppendText(child, out);
    }
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// A decimal integer with an optional sign and white space around it; nothing else.
std::optional<int> ParseInt(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    if (!text.empty() && text.front() == '+') {
        // std::from_chars takes a minus but no plus, so the plus is removed here. Without the next
        // check "+-5" would pass as -5.
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') return std::nullopt;
    }
    if (text.empty()) return std::nullopt;
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Parsing stops at the first character that is no digit, so "12x" gives 12 with end before the
    // x and is refused here. A number too large for int sets error instead.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// A piece of the file as quoted in a message: short, and free of line breaks and control bytes,
// since the message is also shown to the player.
std::string Quoted(std::string_view text) {
    constexpr size_t kMax = 24;
    std::string out = "\"";
    for (size_t i = 0; i < text.size() && i < kMax; ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        out += c < 0x20 || c >= 0x7f ? '?' : char(c);
    }
    if (text.size() > kMax) out += "...";
    return out + "\"";
}

// Carries the reason without the level's name, which Fail adds. Only LoadFromText catches it, so
// helpers that throw it must be called inside its try block.
struct ParseError {
    std::string reason;
};

int ReadIntElement(const pugi::xml_node& game, const char* name) {
    pugi::xml_node element = game.child(name);
    if (!element) throw ParseError{std::string("the element <") + name + "> is missing"};
    std::string text;
    AppendText(element, text);
    std::optional<int> value = ParseInt(text);
    if (!value) throw ParseError{std::string("<") + name + "> holds " + Quoted(text) + ", not an integer"};
    return *value;
}

}  // namespace

MapData::CellMeaning MapData::MeaningOf(int value) {
    if (value < 0) return CellMeaning::Invalid;
    int kind = value / 10, special = value % 10;
    if (special > 4) return CellMeaning::Invalid;
    if (kind == BubbleKinds::NO_BUBBLE) return special == 0 ? CellMeaning::Empty : CellMeaning::Invalid;
    return BubbleKinds::InLevels(kind) ? CellMeaning::Bubble : CellMeaning::Invalid;
}

std::string MapData::TooLargeReason(uintmax_t bytes) {
    return "the level text is " + std::to_string(bytes) + " bytes; at most " +
           std::to_string(MAX_TEXT_BYTES) + " are read";
}

std::string MapData::ResourceName(int level) { return "levels/Level" + std::to_string(level); }

bool MapData::LoadData(int level) {
    std::string name = ResourceName(level);
    // Checked before reading, so that a huge file is not read whole only to be refused.
    std::error_code error;
    uintmax_t size = std::filesystem::file_size(Resources::PathOf(name), error);
    if (!error && size > MAX_TEXT_BYTES) return Fail(name, TooLargeReason(size));
    // Read with a bound too: a link to a device reports no size and would never end.
    std::optional<std::string> text = Resources::LoadText(name, MAX_TEXT_BYTES + 1);
    if (!text) return Fail(name, "the level text is missing or unreadable");
    if (text->size() > MAX_TEXT_BYTES)
        return Fail(name, "the level text is over " + std::to_string(MAX_TEXT_BYTES) +
                              " bytes, the most that is read");
    return LoadFromText(*text, name);
}

bool MapData::LoadFromText(std::string_view text, const std::string& source) {
    if (text.size() > MAX_TEXT_BYTES) return Fail(source, TooLargeReason(text.size()));
    try {
        pugi::xml_document document;
        pugi::xml_parse_result parsed = document.load_buffer(text.data(), text.size());
        if (!parsed)
            throw ParseError{std::string("not well-formed XML (") + parsed.description() + " at offset " +
                             std::to_string(parsed.offset) + ")"};
        pugi::xml_node game = document.child("Game");
        if (!game) throw ParseError{"the root element <Game> is missing"};

        int rows = ReadIntElement(game, "Row");
        if (rows < 0) throw ParseError{"<Row> is negative (" + std::to_string(rows) + ")"};
        if (rows > MAX_ROWS)
            throw ParseError{"<Row> is " + std::to_string(rows) + "; a level has at most " +
                             std::to_string(MAX_ROWS) + " rows"};

        std::vector<Entry> cells;
        int bubbles = 0;
        for (int r = 0; r < rows; ++r) {
            std::string rowName = "Row" + std::to_string(r);
            pugi::xml_node row = game.child(rowName.c_str());
            if (!row) throw ParseError{"the element <" + rowName + "> is missing"};
            std::string rowText;
            AppendText(row, rowText);
            std::string_view rest = rowText;
            for (int column = 1;; ++column) {
                if (column > MAX_COLUMNS)
                    throw ParseError{"<" + rowName + "> has more than " + std::to_string(MAX_COLUMNS) +
                                     " cells, the width of the grid"};
                size_t comma = rest.find(',');
                std::string_view piece = rest.substr(0, comma);
                // Both rules compare the written text: "0220" and "0170" are ordinary values.
                if (piece == "220") piece = "150";
                if (piece != "170") {
                    std::optional<int> value = ParseInt(piece);
                    if (!value)
                        throw ParseError{"<" + rowName + "> piece " + std::to_string(column) + " (" +
                                         Quoted(piece) + ") is not an integer"};
                    // A value no bubble has would leave a hole the board cannot fill or clear,
                    // and a level that can never be won.
                    if (MeaningOf(*value) == CellMeaning::Invalid)
                        throw ParseError{"row " + std::to_string(r) + ", column " + std::to_string(column) +
                                         ": " + std::to_string(*value) +
                                         " is not a cell value of any bubble"};
                    if (MeaningOf(*value) == CellMeaning::Bubble) ++bubbles;
                    cells.push_back({column, -r, *value});
                }
                if (comma == std::string_view::npos) break;
                rest.remove_prefix(comma + 1);
            }
        }
        std::array<int, 3> targets{ReadIntElement(game, "Star1"), ReadIntElement(game, "Star2"),
                                   ReadIntElement(game, "Star3")};
        int moves = ReadIntElement(game, "Move");
        // A level without a shot, or with a target already met at a score of 0, cannot be played.
        if (moves <= 0)
            throw ParseError{"<Move> is " + std::to_string(moves) + "; a level needs at least one shot"};
        for (size_t k = 0; k < 3; ++k)
            if (targets[k] <= 0)
                throw ParseError{"<Star" + std::to_string(k + 1) + "> is " + std::to_string(targets[k]) +
                                 "; star targets must be above 0"};
        // More stars must ask for more points, or a star is given for nothing.
        for (size_t k = 1; k < 3; ++k)
            if (targets[k] <= targets[k - 1])
                throw ParseError{"<Star" + std::to_string(k + 1) + "> (" + std::to_string(targets[k]) +
                                 ") is not above <Star" + std::to_string(k) + "> (" +
                                 std::to_string(targets[k - 1]) + "); star targets must rise"};
        // An empty board is won before the first shot, and would unlock the next level for nothing.
        if (bubbles == 0) throw ParseError{"the level has no bubbles"};

        MapSizeY = rows;
        isStartWithLeft = true;
        BubbleData = std::move(cells);
        Targets = targets;
        Moves = moves;
        loadError_.clear();
        loadReason_.clear();
        return true;
    } catch (const ParseError& error) {
        return Fail(source, error.reason);
    }
}

// Keeps the bare reason and the form with its source apart, since GlobalData uses both. It returns
// false so that callers can return its result directly.
bool MapData::Fail(const std::string& source, const std::string& reason) {
    loadReason_ = reason;
    loadError_ = source + ": " + reason;
    Debug::LogError("Level data: " + loadError_);
    return false;
}

// Changes only these two fields; cells, targets and moves keep what they held.
void MapData::LoadEndlessMapData() {
    isStartWithLeft = true;
    MapSizeY = 0;
}
