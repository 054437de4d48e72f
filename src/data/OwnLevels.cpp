/*
 * Stores the player's levels as files, with the folder itself as the only index: List scans it
 * afresh on each call, and the checks for a taken name or a full shelf build on that scan. Save,
 * Load, Remove and Rename check a name before they touch its file. Import chains ReadFile,
 * FreeName and Save, while Export chains Load and an atomic write.
 */
#include "data/OwnLevels.h"

#include <algorithm>
#include <filesystem>

#include "data/MapData.h"
#include "data/ProgressStore.h"
#include "platform/Files.h"

namespace fs = std::filesystem;

namespace OwnLevels {
namespace {
constexpr const char* kExtension = ".xml";

bool NameCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
}

// Folds ASCII capitals only, which is enough because valid names hold no other letters.
std::string Folded(std::string name) {
    for (char& c : name)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return name;
}
}  // namespace

std::string Folder() { return Files::PersistentDataPath() + "/levels"; }

std::string PathOf(const std::string& name) { return Folder() + "/" + name + kExtension; }

bool ValidName(const std::string& name) {
    // The empty test is needed because all_of is true for an empty range. With no dot or slash
    // allowed, PathOf stays inside the folder.
    return !name.empty() && name.size() <= MAX_NAME && std::all_of(name.begin(), name.end(), NameCharacter);
}

std::string NameFrom(const std::string& text) {
    std::string name;
    for (char c : text) {
        if (name.size() == MAX_NAME) break;
        const char kept = NameCharacter(c) ? c : '-';
        // Drops leading dashes and collapses runs, so "My level (2)" becomes "My-level-2" once the
        // trailing dash is popped too.
        if (kept == '-' && (name.empty() || name.back() == '-')) continue;
        name += kept;
    }
    while (!name.empty() && name.back() == '-') name.pop_back();
    return name.empty() ? "level" : name;
}

std::string Title(const std::string& name) {
    std::string title = name;
    std::replace_if(
        title.begin(), title.end(), [](char c) { return c == '-' || c == '_'; }, ' ');
    return title;
}

std::vector<std::string> List() {
    std::vector<std::string> names;
    std::error_code error;
    // A missing folder sets the error at once, so the list is simply empty.
    for (fs::directory_iterator it(Folder(), error), end; !error && it != end; it.increment(error)) {
        const fs::path& path = it->path();
        if (path.extension() != kExtension || !it->is_regular_file(error)) continue;
        const std::string name = path.stem().string();
        // Files whose names Load would refuse are left off the shelf.
        if (ValidName(name)) names.push_back(name);
    }
    // Directory order is unspecified; this sorts by character code, capitals before small letters.
    std::sort(names.begin(), names.end());
    return names;
}

bool NameTaken(const std::string& name, const std::string& except) {
    const std::string folded = Folded(name);
    for (const std::string& other : List())
        if (other != except && Folded(other) == folded) return true;
    return false;
}

NameTrouble CheckName(const std::string& name, const std::string& current) {
    if (name.empty()) return NameTrouble::Empty;
    if (name.size() > MAX_NAME) return NameTrouble::TooLong;
    // Length is already settled here, so only a forbidden character can fail this test.
    if (!ValidName(name)) return NameTrouble::NotALetter;
    if (NameTaken(name, current)) return NameTrouble::Taken;
    return NameTrouble::None;
}

std::string FreeName(const std::string& base) {
    // Cutting the stem to 28 characters leaves room for a dash and three digits within the 32
    // allowed.
    const std::string stem = NameFrom(base).substr(0, MAX_NAME - 4);
    auto isTaken = [](const std::string& name) { return NameTaken(name); };
    if (!isTaken(stem)) return stem;
    for (int n = 2;; ++n)
        if (std::string name = stem + "-" + std::to_string(n); !isTaken(name)) return name;
}

bool Save(const std::string& name, const EditableLevel& level, std::string& why) {
    if (!ValidName(name)) {
        why = "\"" + name + "\" is not a level name (letters, digits, - and _)";
        return false;
    }
    if (std::string problem = level.Problem(); !problem.empty()) {
        why = problem;
        return false;
    }
    // The limit applies to new files only, so an existing level can still be overwritten when the
    // shelf is full.
    if (!Files::Exists(PathOf(name)) && List().size() >= MAX_LEVELS) {
        why = "there are " + std::to_string(MAX_LEVELS) + " levels already; remove one first";
        return false;
    }
    std::error_code error;
    fs::create_directories(Folder(), error);
    if (error) {
        why = error.message();
        return false;
    }
    return Files::WriteAllTextAtomic(PathOf(name), level.ToText(), why);
}

std::optional<EditableLevel> ReadFile(const std::string& path, std::string& why) {
    // The reader's own size rule, said before a huge file is read.
    std::error_code error;
    // A failed size query is passed over here; the bounded read below then decides and gives the
    // reason.
    if (uintmax_t size = fs::file_size(path, error); !error && size > MapData::MAX_TEXT_BYTES) {
        why = MapData::TooLargeReason(size);
        return std::nullopt;
    }
    std::optional<std::string> text = Files::ReadRegularFile(path, MapData::MAX_TEXT_BYTES, why);
    if (!text) return std::nullopt;
    return EditableLevel::FromText(*text, path, why);
}

std::optional<EditableLevel> Load(const std::string& name, std::string& why) {
    if (!ValidName(name)) {
        why = "\"" + name + "\" is not a level name";
        return std::nullopt;
    }
    return ReadFile(PathOf(name), why);
}

bool Remove(const std::string& name) {
    // Progress is forgotten only once the file is gone, so a failed delete keeps the stars and
    // best score.
    if (!ValidName(name) || !Files::Delete(PathOf(name))) return false;
    ProgressStore::ForgetOwnLevel(name);
    ProgressStore::Save();
    return true;
}

bool Rename(const std::string& from, const std::string& to, std::string& why) {
    if (!ValidName(from) || !Files::Exists(PathOf(from))) {
        why = "there is no level \"" + from + "\"";
        return false;
    }
    // Passing the old name as the current one lets a level change only its capitals, "cat" to
    // "Cat", without counting as taken.
    if (CheckName(to, from) != NameTrouble::None) {
        why = "\"" + to + "\" cannot be a level's name";
        return false;
    }
    if (from == to) return true;
    // A rename in one folder replaces nothing (the name is free) and never leaves half a file.
    std::error_code error;
    fs::rename(PathOf(from), PathOf(to), error);
    if (error) {
        why = error.message();
        return false;
    }
    // The progress follows only after the file has moved, so a failed rename leaves both under the
    // old name.
    ProgressStore::MoveOwnLevel(from, to);
    ProgressStore::Save();
    return true;
}

std::optional<std::string> Import(const std::string& path, std::string& why) {
    std::optional<EditableLevel> level = ReadFile(path, why);
    if (!level) return std::nullopt;
    // Importing "fish.xml" while "Fish" is stored gives "fish-2", since taken names are compared
    // without regard to capitals.
    const std::string name = FreeName(fs::path(path).stem().string());
    if (!Save(name, *level, why)) return std::nullopt;
    return name;
}

bool Export(const std::string& name, const std::string& path, std::string& why) {
    std::optional<EditableLevel> level = Load(name, why);
    // Writes the level's text anew from the parsed level rather than copying the stored bytes; a
    // failed load writes nothing.
    return level && Files::WriteAllTextAtomic(path, level->ToText(), why);
}

}  // namespace OwnLevels
