// The engine, in one include: scene graph, components and their lifecycle, timed routines,
// the frame loop, scenes, the settings store, app facts and host seams, the log.
#pragma once

#include "platform/engine/app.h"
#include "platform/engine/component.h"
#include "platform/engine/engine.h"
#include "platform/engine/entity.h"
#include "platform/engine/log.h"
#include "platform/engine/routine.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_load.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/scheduler.h"
#include "platform/engine/settings_store.h"
#include "platform/engine/transform.h"
