#pragma once
// Engine-internal: content values seen by field readers, and the context of
// one tree being built (for reference fix-ups and log lines).
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace engine {

class Object;

class FieldValue {
public:
    explicit FieldValue(const nlohmann::ordered_json& j) : json(j) {}
    const nlohmann::ordered_json& json;
};

class LoadContext {
public:
    std::string source;                 // "scene Forest" or "template Prefabs/X", for log lines
    std::string where;                  // object path and field being read
    std::vector<Object*> tops;          // top-level objects of this file, for reference paths
    Object* current = nullptr;          // the object whose component is being read
    std::vector<std::pair<std::string, std::function<void(Object*)>>> fixups;
    std::vector<std::string> fixupWhere;
    int problems = 0;

    void Report(const std::string& message);
    Object* ResolvePath(const std::string& path) const;
    void ResolveAll();
};

}  // namespace engine
