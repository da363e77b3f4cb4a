# The fault-injection gate: the game's own LD_PRELOAD shim fails chosen file
# calls of the save path (and kills the game mid-save), and a driver checks
# that no save is ever lost and no failure goes unreported. ctest runs a
# bounded sweep; tests/faults/fault_gate.sh --full runs every case.
enable_language(C)
add_library(morvane_fault_shim MODULE ${CMAKE_CURRENT_SOURCE_DIR}/faults/fault_shim.c)
target_link_libraries(morvane_fault_shim PRIVATE ${CMAKE_DL_LIBS})
add_test(NAME faults.saves_survive_injected_faults
  COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/faults/fault_gate.sh $<TARGET_FILE:morvane>
          $<TARGET_FILE:morvane_fault_shim> ${CMAKE_CURRENT_BINARY_DIR}/fault_gate)
set_tests_properties(faults.saves_survive_injected_faults PROPERTIES TIMEOUT 600)
