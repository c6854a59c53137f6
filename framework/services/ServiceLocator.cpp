/*
 * Keeps three views of the registered services in step: a map for lookup by type, a list that
 * fixes the order of the OnInit and OnDestroy calls, and the owned pointers that decide what gets
 * deleted. Both registration overloads pass through Add, so a duplicate is refused before anything
 * is stored. A counter raised by each change lets Initialize notice that an OnInit altered the
 * list it is walking.
 */
#include "framework/services/ServiceLocator.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>

namespace Tolv::Framework::Services {

// Deletes without calling OnDestroy; a caller that needs those calls runs Destroy first.
ServiceLocator::~ServiceLocator() {
    // Owned services go last registered first, as Destroy would let them go.
    while (!owned.empty()) {
        owned.pop_back();
    }
}

namespace {

std::string Demangle(const char* name) {
    int status = 0;
    // The demangled text is a malloc buffer, so it is released with free and not delete.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(name, nullptr, nullptr, &status), std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(name);
}

} // namespace

std::string ServiceLocator::TypeName(const std::type_info& type) {
    return Demangle(type.name());
}

void ServiceLocator::Add(std::type_index type, IService* service) {
    if (services.count(type) != 0) {
        throw DuplicateServiceError("A service is already registered under " +
                                    Demangle(type.name()));
    }
    services.emplace(type, service);
    servicesOrdered.push_back(service);
    ++version;
}

void ServiceLocator::RegisterService(std::type_index type, IService* service) {
    Add(type, service);
}

void ServiceLocator::RegisterService(std::type_index type, std::unique_ptr<IService> service) {
    // Add comes first: when it throws, the owned list is untouched and the parameter deletes the
    // refused service.
    Add(type, service.get());
    owned.push_back(std::move(service));
}

IService* ServiceLocator::Find(std::type_index type) const {
    auto it = services.find(type);
    if (it == services.end()) {
        throw MissingServiceError("No service is registered under " + Demangle(type.name()));
    }
    return it->second;
}

void ServiceLocator::Initialize() {
    const std::uint64_t start = version;
    // An index stays valid when an OnInit registers a service and the vector reallocates; an
    // iterator would not.
    for (std::size_t i = 0; i < servicesOrdered.size(); ++i) {
        if (IService* service = servicesOrdered[i]) {
            service->OnInit();
        }
        if (version != start) {
            throw ServicesChangedDuringInitializeError(
                "The list of services changed while they were being initialised");
        }
    }
}

void ServiceLocator::Destroy() {
    std::vector<IService*> reversed(servicesOrdered.rbegin(), servicesOrdered.rend());
    for (IService* service : reversed) {
        if (service != nullptr) {
            service->OnDestroy();
        }
    }
    // Emptied only after the walk, so services can still look each other up during OnDestroy.
    services.clear();
    servicesOrdered.clear();
    ++version;
    while (!owned.empty()) {
        owned.pop_back();
    }
}

} // namespace Tolv::Framework::Services
