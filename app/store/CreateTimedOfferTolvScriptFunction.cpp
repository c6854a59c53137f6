/*
 * Creates the Meta entity that requests a timed offer and returns it to the calling script; a call
 * without function data counts as a real run.
 */
#include "app/store/CreateTimedOfferTolvScriptFunction.h"

#include "data_model/generated/Contexts.h"

using Tolv::Framework::Utils::TolvScript::FunctionData;
using Tolv::Framework::Utils::TolvScript::ScriptResult;

ScriptResult CreateTimedOfferTolvScriptFunction::Execute(FunctionData* functionData) {
    if (functionData != nullptr && functionData->isSandbox) {
        return {};
    }
    DataModel::MetaEntity* offer = DataModel::Contexts::sharedInstance().meta().CreateEntity();
    offer->isCreateTimedOffer(true);
    return offer;
}
