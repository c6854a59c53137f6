#pragma once
// The full names of the framework's types as the game writes them in its messages
// ("Tolv.UISystem.UIControlModule"): a table of names given at registration, and for a type not
// in it the C++ name with "." between its namespaces.

#include <string>
#include <typeindex>

namespace Tolv::UISystem {

class TypeNames {
public:
    static void Register(std::type_index type, std::string fullName);
    static std::string FullName(std::type_index type);
    template <class T>
    static std::string FullName() {
        return FullName(std::type_index(typeid(T)));
    }
};

} // namespace Tolv::UISystem
