// The module file is gw_plugin packed whole; this unit only gives the linker a source.
