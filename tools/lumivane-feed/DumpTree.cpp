/*
 * Builds tree nodes, one factory per kind: each sets the kind, the name and the one field that
 * kind uses, moves its arguments in, and leaves the other fields at their defaults.
 */
#include "DumpTree.h"

namespace lumivane::feeddump {

DumpNode DumpNode::Text(std::string name, std::string value) {
    DumpNode node;
    node.kind = Kind::Text;
    node.name = std::move(name);
    node.text = std::move(value);
    return node;
}

DumpNode DumpNode::Number(std::string name, long long value) {
    DumpNode node;
    node.kind = Kind::Number;
    node.name = std::move(name);
    node.number = value;
    return node;
}

DumpNode DumpNode::Flag(std::string name, bool value) {
    DumpNode node;
    node.kind = Kind::Flag;
    node.name = std::move(name);
    node.flag = value;
    return node;
}

DumpNode DumpNode::Object(std::string name, std::vector<DumpNode> children) {
    DumpNode node;
    node.kind = Kind::Object;
    node.name = std::move(name);
    node.children = std::move(children);
    return node;
}

// Both container kinds keep their parts in `children`, so this borrows Object and then overwrites
// the kind.
DumpNode DumpNode::Array(std::string name, std::vector<DumpNode> elements) {
    DumpNode node = Object(std::move(name), std::move(elements));
    node.kind = Kind::Array;
    return node;
}

} // namespace lumivane::feeddump
