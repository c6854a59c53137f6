#pragma once

#include "framework/services/IService.h"

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

namespace Tolv::Framework::Services {

/// A second service registered under a type that already has one.
class DuplicateServiceError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

/// A type asked for that was never registered.
class MissingServiceError : public std::out_of_range {
public:
    using std::out_of_range::out_of_range;
};

/// A registered service that does not implement the type asked for.
class InvalidServiceCastError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

/// A service was registered while Initialize walked the list of services.
class ServicesChangedDuringInitializeError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

/// Maps an interface type to the one service registered under it and remembers the order of
/// registration: Initialize calls OnInit in that order, Destroy calls OnDestroy in the reverse
/// order and empties the locator, which may then be filled again.
///
/// A service registered as a std::unique_ptr is owned by the locator and deleted by Destroy
/// (after every OnDestroy, last registered first); one registered by pointer is only borrowed.
class ServiceLocator {
public:
    ServiceLocator() = default;
    ~ServiceLocator();
    ServiceLocator(const ServiceLocator&) = delete;
    ServiceLocator& operator=(const ServiceLocator&) = delete;

    /// Adds the service under the type, then appends it to the ordered list. A type that is
    /// registered already throws DuplicateServiceError and changes nothing.
    void RegisterService(std::type_index type, IService* service);
    void RegisterService(std::type_index type, std::unique_ptr<IService> service);

    /// The same under T; the `type` argument takes no part.
    template <class T>
    void RegisterService(std::type_index /*type*/, IService* service) {
        RegisterService(std::type_index(typeid(T)), service);
    }
    template <class T>
    void RegisterService(std::type_index /*type*/, std::unique_ptr<IService> service) {
        RegisterService(std::type_index(typeid(T)), std::move(service));
    }

    /// Registers under the interface type I.
    template <class I>
    void Register(IService* service) {
        RegisterService(std::type_index(typeid(I)), service);
    }
    template <class I>
    void Register(std::unique_ptr<IService> service) {
        RegisterService(std::type_index(typeid(I)), std::move(service));
    }

    /// The service registered under T. A type never registered throws MissingServiceError; a
    /// service that is not a T throws InvalidServiceCastError; a service registered as nullptr
    /// gives nullptr.
    template <class T>
    T* GetService() const {
        IService* service = Find(std::type_index(typeid(T)));
        if (service == nullptr) {
            return nullptr;
        }
        T* typed = dynamic_cast<T*>(service);
        if (typed == nullptr) {
            throw InvalidServiceCastError("The service registered under " + TypeName(typeid(T)) +
                                          " does not implement it");
        }
        return typed;
    }

    /// Whether a service is registered under T.
    template <class T>
    bool HasService() const {
        return services.count(std::type_index(typeid(T))) != 0;
    }

    /// The live list of services in registration order.
    const std::vector<IService*>& GetServices() const { return servicesOrdered; }

    /// OnInit on every service, first registered first. An exception from OnInit stops the walk
    /// and reaches the caller. A registration made during the walk ends it with
    /// ServicesChangedDuringInitializeError once the OnInit that made it returns (the new
    /// service stays registered, not initialised).
    void Initialize();

    /// OnDestroy on every service, last registered first, over a copy of the list; then empties
    /// the map and the list. An exception from OnDestroy stops the walk and leaves both as they
    /// are.
    void Destroy();

    /// Readable name of a type for error texts.
    static std::string TypeName(const std::type_info& type);

private:
    IService* Find(std::type_index type) const;
    void Add(std::type_index type, IService* service);

    std::map<std::type_index, IService*> services;
    std::vector<IService*> servicesOrdered;
    std::vector<std::unique_ptr<IService>> owned;
    std::uint64_t version = 0;
};

} // namespace Tolv::Framework::Services
