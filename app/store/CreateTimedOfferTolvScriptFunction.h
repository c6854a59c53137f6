#pragma once
// "CreateTimedOffer": the creation script of a timed offer. It makes the offer's Meta entity with
// the CreateTimedOffer request and returns it; the start-up then gives the entity the offer's id,
// and the game starts its countdown. A sandboxed run makes nothing and returns nothing.
//
//   "TimedOfferConfig": {"createConditionScript": "#CreateTimedOffer()", "duration": 86400}

#include "framework/script/AbstractTolvScriptFunction.h"

class CreateTimedOfferTolvScriptFunction
    : public Tolv::Framework::Utils::TolvScript::AbstractTolvScriptFunction {
public:
    struct Constants {
        static constexpr const char* NAME = "CreateTimedOffer";
    };

    /// The new entity, as a DataModel::MetaEntity*.
    Tolv::Framework::Utils::TolvScript::ScriptResult
    Execute(Tolv::Framework::Utils::TolvScript::FunctionData* functionData) override;

    TOLV_FIELDS(CreateTimedOfferTolvScriptFunction)
};
