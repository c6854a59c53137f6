#pragma once
// The registered types of the game services whose own classes are built elsewhere: configuration
// loading, the action queue, shop grants, effects, notifications, the review prompt, the tutorial
// manager and visual effects. Each is a service of the game registry; the classes that implement
// them register under these types.

#include "framework/services/IService.h"

class IDataService : public Tolv::Framework::Services::IService {};
class IActionQueueService : public Tolv::Framework::Services::IService {};
class IStoreHandlerService : public Tolv::Framework::Services::IService {};
class IEffectHandlerService : public Tolv::Framework::Services::IService {};
class INotificationHandlerService : public Tolv::Framework::Services::IService {};
class IRateHandlerService : public Tolv::Framework::Services::IService {};
class ITutorialManager : public Tolv::Framework::Services::IService {};
class IVFXService : public Tolv::Framework::Services::IService {};
