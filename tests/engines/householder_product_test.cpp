// Q^T v by the fitter's own loop against Eigen's product, bit for bit, over shapes from a
// single row to tall matrices (every count of leftover elements in the sums), square ones (a
// last reflection of one row) and matrices with a zero column (a reflection that is none).

#include "engines/curvefit/householder_product.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>

namespace {

bool SameBits(const Eigen::VectorXd& a, const Eigen::VectorXd& b) {
    return a.size() == b.size() &&
           std::memcmp(a.data(), b.data(), sizeof(double) * static_cast<std::size_t>(a.size())) == 0;
}

} // namespace

TEST(HouseholderProduct, TransposedQIsEigensToTheLastBit) {
    std::mt19937_64 random(12345);
    std::normal_distribution<double> normal;
    for (Eigen::Index m = 1; m <= 40; ++m) {
        for (Eigen::Index n = 1; n <= std::min<Eigen::Index>(m, 9); ++n) {
            for (int variant = 0; variant < 3; ++variant) {
                Eigen::MatrixXd j(m, n);
                for (Eigen::Index e = 0; e < j.size(); ++e)
                    j.data()[e] = normal(random) * std::pow(10.0, static_cast<double>(e % 7) - 3);
                if (variant == 1)
                    j.col(n - 1).setZero();
                Eigen::VectorXd v(m);
                for (double& x : v)
                    x = variant == 2 ? 1e-3 * normal(random) : normal(random);
                const Eigen::HouseholderQR<Eigen::MatrixXd> qr(j);
                const Eigen::VectorXd expected = qr.householderQ().adjoint() * v;
                Eigen::VectorXd actual;
                curvefit::ApplyTransposedQ(qr, v, actual);
                EXPECT_TRUE(SameBits(actual, expected)) << m << " by " << n << ", variant " << variant;
            }
        }
    }
}
