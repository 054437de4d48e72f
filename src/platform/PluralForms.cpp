/*
 * Turns the text of a plural rule into a small expression tree and evaluates it for a number.
 * Parse cuts the two fields out of the header and hands the rule to RuleReader, which appends
 * nodes to one vector, children before their parent, and returns the index of the root. FormFor
 * walks that tree through Evaluate and clamps the answer to the form count. The finished vector is
 * const and shared, so copies of a PluralForms use the same tree.
 */
#include "platform/PluralForms.h"

#include <cctype>
#include <charconv>

// Children are indices into the node vector, not pointers, because the vector reallocates while it
// grows; -1 means no child. Not uses a, Binary uses a and b, and Choice uses a as the test, b for
// yes and c for no.
struct PluralForms::Node {
    enum Kind { Number, N, Not, Binary, Choice } kind = Number;
    std::string op;  // of a Binary node
    unsigned long value = 0;
    int a = -1, b = -1, c = -1;
};

namespace {

using Node = PluralForms::Node;

// Deep enough for every language's rule; a longer chain is a damaged header, not a language.
constexpr int kMaxDepth = 100;
// Also bounds what the depth count misses: a chain such as "n+n+n" is read in a loop yet nests to
// the left, and Evaluate recurses once per operator, so 1000 characters allow about 500 levels.
constexpr size_t kMaxRuleLength = 1000;

// A recursive-descent reader of the rule, in C's order of precedence.
class RuleReader {
  public:
    RuleReader(std::string_view text, std::vector<Node>& nodes) : text_(text), nodes_(nodes) {}

    int Read(std::string& why) {
        int root = Choice(0);
        Skip();
        // A complete expression followed by more text is an error: "n n" reads the first n and
        // then fails on the second.
        if (root >= 0 && pos_ < text_.size()) Fail("unexpected '" + std::string(1, text_[pos_]) + "'");
        why = error_;
        return error_.empty() ? root : -1;
    }

  private:
    void Skip() {
        while (pos_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[pos_]))) ++pos_;
    }
    // Moves past the token only on a match, though leading spaces are skipped either way, so
    // callers can try one token after another.
    bool Take(std::string_view token) {
        Skip();
        if (text_.substr(pos_, token.size()) != token) return false;
        // "<" is not the start of "<=", "!" not of "!=", and so on.
        if (token.size() == 1 && pos_ + 1 < text_.size() && text_[pos_ + 1] == '=' &&
            (token == "<" || token == ">" || token == "!"))
            return false;
        pos_ += token.size();
        return true;
    }
    // Keeps the first reason, the one nearest the cause, and returns -1 so that callers can pass
    // the failure straight up.
    int Fail(const std::string& why) {
        if (error_.empty()) error_ = why;
        return -1;
    }
    int Add(Node node) {
        nodes_.push_back(std::move(node));
        return int(nodes_.size()) - 1;
    }
    int Binary(std::string op, int a, int b) {
        if (a < 0 || b < 0) return -1;
        Node node;
        node.kind = Node::Binary;
        node.op = std::move(op);
        node.a = a;
        node.b = b;
        return Add(node);
    }

    int Choice(int depth) {
        if (depth > kMaxDepth) return Fail("the rule is nested too deeply");
        int test = Level(0, depth);
        // Without a '?' the test is itself the whole expression. Both branches recurse into
        // Choice, so "a ? b : c ? d : e" groups as a ? b : (c ? d : e).
        if (test < 0 || !Take("?")) return test;
        int yes = Choice(depth + 1);
        if (yes < 0) return -1;
        if (!Take(":")) return Fail("'?' without ':'");
        int no = Choice(depth + 1);
        if (no < 0) return -1;
        Node node;
        node.kind = Node::Choice;
        node.a = test;
        node.b = yes;
        node.c = no;
        return Add(node);
    }

    // Binary operators by level, loosest first; each level is left-associative.
    int Level(size_t level, int depth) {
        static const std::vector<std::vector<std::string_view>> kLevels = {
            {"||"}, {"&&"}, {"==", "!="}, {"<=", ">=", "<", ">"}, {"+", "-"}, {"*", "/", "%"}};
        if (level == kLevels.size()) return Unary(depth);
        // The operand comes from the tighter levels first, so in "n%10==1" the remainder is
        // complete before == is tried.
        int left = Level(level + 1, depth);
        while (left >= 0) {
            std::string_view found;
            for (std::string_view op : kLevels[level])
                if (Take(op)) {
                    found = op;
                    break;
                }
            if (found.empty()) break;
            // The result becomes the left operand of the next round: "n-1-1" reads as (n-1)-1,
            // which is 3 for n = 5. A failed operand makes left -1 and ends the loop.
            left = Binary(std::string(found), left, Level(level + 1, depth));
        }
        return left;
    }

    int Unary(int depth) {
        if (depth > kMaxDepth) return Fail("the rule is nested too deeply");
        // Binds tighter than any binary operator: "!n%10" is (!n)%10.
        if (Take("!")) {
            int operand = Unary(depth + 1);
            if (operand < 0) return -1;
            Node node;
            node.kind = Node::Not;
            node.a = operand;
            return Add(node);
        }
        Skip();
        if (pos_ >= text_.size()) return Fail("the rule ends too soon");
        char c = text_[pos_];
        if (c == 'n') {
            ++pos_;
            Node node;
            node.kind = Node::N;
            return Add(node);
        }
        if (std::isdigit(static_cast<unsigned char>(c))) {
            unsigned long value = 0;
            auto [end, ec] = std::from_chars(text_.data() + pos_, text_.data() + text_.size(), value);
            if (ec != std::errc()) return Fail("a number in the rule is too large");
            pos_ = size_t(end - text_.data());
            Node node;
            node.kind = Node::Number;
            node.value = value;
            return Add(node);
        }
        if (Take("(")) {
            // Parentheses add depth but no node; the inner expression's index stands for them.
            int inner = Choice(depth + 1);
            if (inner < 0) return -1;
            if (!Take(")")) return Fail("'(' without ')'");
            return inner;
        }
        return Fail("unexpected '" + std::string(1, c) + "'");
    }

    std::string_view text_;
    std::vector<Node>& nodes_;
    size_t pos_ = 0;
    std::string error_;
};

// The index must come from a successful read. Comparisons and logic give 0 or 1. For "n==1 ? 0 :
// n%10>=2 ? 1 : 2" and n = 22, the first test gives 0, 22%10 is 2, and the result is 1.
unsigned long Evaluate(const std::vector<Node>& nodes, int at, unsigned long n) {
    const Node& node = nodes[size_t(at)];
    switch (node.kind) {
        case Node::Number:
            return node.value;
        case Node::N:
            return n;
        case Node::Not:
            return !Evaluate(nodes, node.a, n);
        case Node::Choice:
            return Evaluate(nodes, node.a, n) ? Evaluate(nodes, node.b, n) : Evaluate(nodes, node.c, n);
        case Node::Binary:
            break;
    }
    const std::string& op = node.op;
    unsigned long a = Evaluate(nodes, node.a, n);
    // Both sides of && and || are plain numbers here: nothing has side effects.
    unsigned long b = Evaluate(nodes, node.b, n);
    if (op == "||") return a || b;
    if (op == "&&") return a && b;
    if (op == "==") return a == b;
    if (op == "!=") return a != b;
    if (op == "<") return a < b;
    if (op == ">") return a > b;
    if (op == "<=") return a <= b;
    if (op == ">=") return a >= b;
    if (op == "+") return a + b;
    // Unsigned, so 0 - 1 wraps to the largest value; FormFor turns such a result into the last
    // form.
    if (op == "-") return a - b;
    if (op == "*") return a * b;
    // A damaged rule dividing by zero picks the first form rather than stopping the game.
    if (op == "/") return b ? a / b : 0;
    return b ? a % b : 0;
}

// The value after "name=" in "nplurals=2; plural=...;".
std::optional<std::string_view> Field(std::string_view header, std::string_view name) {
    for (size_t at = header.find(name); at != std::string_view::npos; at = header.find(name, at + 1)) {
        // Searching for "plural" also hits the inside of "nplurals"; the letter before it rules
        // that match out and the search goes on.
        if (at > 0 && std::isalnum(static_cast<unsigned char>(header[at - 1]))) continue;
        size_t eq = at + name.size();
        while (eq < header.size() && header[eq] == ' ') ++eq;
        if (eq >= header.size() || header[eq] != '=') continue;
        std::string_view rest = header.substr(eq + 1);
        // Without a ';' the value runs to the end of the header. It is a view, valid only as long
        // as the header's text.
        return rest.substr(0, rest.find(';'));
    }
    return std::nullopt;
}

}  // namespace

PluralForms::PluralForms() = default;

std::optional<PluralForms> PluralForms::Parse(std::string_view header, std::string& why) {
    auto count = Field(header, "nplurals");
    auto rule = Field(header, "plural");
    if (!count || !rule) {
        why = "no nplurals= and plural= in it";
        return std::nullopt;
    }
    while (!count->empty() && count->front() == ' ') count->remove_prefix(1);
    int forms = 0;
    auto [end, ec] = std::from_chars(count->data(), count->data() + count->size(), forms);
    if (ec != std::errc() || forms < 1 || forms > 6) {
        why = "nplurals is not a number from 1 to 6";
        return std::nullopt;
    }
    if (rule->size() > kMaxRuleLength) {
        why = "the plural rule is too long";
        return std::nullopt;
    }
    auto nodes = std::make_shared<std::vector<Node>>();
    int root = RuleReader(*rule, *nodes).Read(why);
    if (root < 0) {
        // At this point why holds the reader's own reason, which is kept at the end of the longer
        // message.
        why = "the plural rule '" + std::string(*rule) + "' cannot be read: " + why;
        return std::nullopt;
    }
    PluralForms result;
    result.count_ = forms;
    result.nodes_ = std::move(nodes);
    result.root_ = root;
    return result;
}

int PluralForms::FormFor(unsigned long n) const {
    unsigned long form = nodes_ ? Evaluate(*nodes_, root_, n) : (n == 1 ? 0 : 1);
    // Compared while still unsigned long, before narrowing to int: with three forms, an answer of
    // 7 or a wrapped huge one gives 2.
    return form >= unsigned(count_) ? count_ - 1 : int(form);
}
