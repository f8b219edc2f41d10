#pragma once
// Schema step of the recipes: the recipe headers, their steps and the edit
// buffer of the change window.
#include "platform/database.h"

SchemaSchritt schemaSchritt_Rezepte();
