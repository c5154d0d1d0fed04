#include "engine/render/ik_system.h"

#include <algorithm>

#include "engine/render/ccd_solver_2d.h"

namespace engine {

void IkSystem::add(CcdSolver2D* solver) {
  if (std::find(solvers_.begin(), solvers_.end(), solver) == solvers_.end()) {
    solvers_.push_back(Ref<CcdSolver2D>(solver));
  }
}

void IkSystem::remove(CcdSolver2D* solver) {
  std::erase_if(solvers_, [&](const Ref<CcdSolver2D>& r) { return r.get() == solver; });
}

void IkSystem::afterLateUpdate(World&) {
  std::erase_if(solvers_, [](const Ref<CcdSolver2D>& r) { return !r; });
  // A copy: a solve never adds or removes chains, but stays safe if one ever did.
  std::vector<Ref<CcdSolver2D>> solvers = solvers_;
  for (const auto& ref : solvers) {
    if (CcdSolver2D* s = ref.get(); s && s->isActiveAndEnabled()) s->solve();
  }
}

}  // namespace engine
