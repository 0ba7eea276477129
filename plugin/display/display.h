// The on-screen display: what the annotator draws over document windows.
#pragma once

#include "hostapi/hostapi.h"

// "AI Annotation" / "AI Draw".
HostErr DrawAnnotations(AnnotatorMessage* message);
