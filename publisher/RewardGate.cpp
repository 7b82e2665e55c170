/*
 * Applies HostGate's greying to this object on each enable, with the presence of a host as the
 * whole test.
 */
#include "publisher/RewardGate.h"

#include "engine/core/Inspector.h"
#include "publisher/HostGate.h"

bool RewardGate::RewardsAvailable() { return HostGate::HostAvailable(); }

void RewardGate::OnEnable() { available_ = HostGate::Apply(gameObject(), RewardsAvailable()); }

void RewardGate::Inspect(engine::Inspector& inspector) const { inspector("available", available_); }
